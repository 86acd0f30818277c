// The house that level 8 finishes: "next" gathers its parts under the house
// root "zorbel", which is kept across loads; the finale shows it with the
// looks last chosen, and its replay and home take it away, so that the next
// play builds a new one. Level 9 is stood in for by an empty scene: these
// tests go from level 8 to the finale by asking for the loads directly.

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/level8/Level8Play.h"

namespace level8test {
namespace {

using game::kHouseParts;
using game::kLowerBar;
using game::kUpperBar;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class House : public Level8 {
protected:
    void SetUp() override {
        Level8::SetUp();
        standInForLevel9();
    }
    // Objects of that name, active or not.
    int alive(std::string_view name) {
        int n = 0;
        w.forEachObject([&](eng::Object& o) { n += o.name() == name; });
        return n;
    }
    Lines childrenOf(std::string_view name) {
        Lines r;
        for (eng::Object* c : obj(name).children()) r.push_back(c->name());
        return r;
    }
    // The root holds the slab from the start (the foundation strip the house
    // stands on in the finale, as in levels 7 and 8); "next" gathers every
    // fitted part after it.
    static Lines builtHouse() {
        Lines r{"slab"};
        for (std::string_view p : kHouseParts) r.emplace_back(p);
        return r;
    }
    std::map<std::string, eng::Vec3> wherePartsStand() {
        std::map<std::string, eng::Vec3> r;
        for (std::string_view p : kHouseParts) r[std::string(p)] = pos(p);
        return r;
    }
    // From the load that level 8 asked for to the finale's first frame.
    void onToTheFinale() {
        h.step();  // the stand-in for level 9 arrives
        ASSERT_EQ(w.sceneIndex(), 9);
        h.load(10);
        h.step();
    }
    // The finale's buttons are in after 3.2 s; a tap on one, and its load.
    void tapInTheFinale(const char* button) {
        h.stepSeconds(4.5);
        h.tap(button);
        h.stepSeconds(0.3);
    }
};

TEST_F(House, NextGathersTheFittedHouseUnderItsRootAndKeepsIt) {
    fitAllAndBringTheBars();
    const auto before = wherePartsStand();
    EXPECT_THAT(childrenOf("zorbel"), ElementsAre("slab"));
    chooseAndLeave({"b3", "c5"});
    EXPECT_THAT(gametest::playedIn(untilLoad()).back(), "click");
    ASSERT_EQ(h.eventsOf(eng::EventType::Load).size(), 1u);
    EXPECT_EQ(h.eventsOf(eng::EventType::Load)[0].index, 9);

    // Every part, the hidden looks too, in order, each where it stood.
    EXPECT_THAT(childrenOf("zorbel"), ElementsAreArray(builtHouse()));
    for (const auto& [part, at] : before) {
        EXPECT_NEAR(pos(part).x, at.x, 1e-5) << part;
        EXPECT_NEAR(pos(part).y, at.y, 1e-5) << part;
    }

    h.step();
    ASSERT_EQ(w.sceneIndex(), 9);
    EXPECT_EQ(alive("zorbel"), 1);
    EXPECT_THAT(childrenOf("zorbel"), ElementsAreArray(builtHouse()));
    EXPECT_EQ(alive("wallBack"), 0) << "the shell stays behind";
    EXPECT_EQ(alive("scene8"), 0);
    EXPECT_THAT(shownLooks(kUpperBar), ElementsAre("ua3"));
    EXPECT_THAT(shownLooks(kLowerBar), ElementsAre("da5"));
    for (const char* part : {"w1a", "w2a", "doora", "gla", "gra", "texta", "roofa", "roofa1", "ex1", "ex2"})
        EXPECT_EQ(alpha(part), 1) << part;
    const float fan = angle("fan1");
    h.stepSeconds(0.5);
    EXPECT_NE(angle("fan1"), fan) << "the fans turn on under the root";
    EXPECT_THAT(h.faults(), IsEmpty());
}

// The finale stands the house at (0.28, -0.1) with the looks chosen last
// (here after "next" had come), the others still hidden; its replay takes the
// house away with every flag and count clear, and the next play of level 8
// needs a press on each bar again before it builds a new house.
TEST_F(House, TheFinaleShowsTheLastLooksAndAReplayBuildsANewHouse) {
    fitAllAndBringTheBars();
    const eng::Vec3 upperAt = pos("ua");
    press("b2");
    press("c3");
    h.stepSeconds(1.1);
    chooseAndLeave({"b4"});  // one more press after "next" came: the upper side's last look

    onToTheFinale();
    const eng::Vec3 root = obj("zorbel").localPosition();
    EXPECT_NEAR(root.x, 0.28f, 1e-5);
    EXPECT_NEAR(root.y, -0.1f, 1e-5);
    EXPECT_EQ(root.z, 0);
    EXPECT_THAT(shownLooks(kUpperBar), ElementsAre("ua4"));
    EXPECT_THAT(shownLooks(kLowerBar), ElementsAre("da3"));
    // The whole house moves with its root: by (+0.18, -0.65) from level 8,
    // standing on its grey foundation strip, the slab, as in levels 7 and 8.
    expectAt("ua4", upperAt.x + 0.18f, upperAt.y - 0.65f, 1e-4);
    expectAt("slab", -0.1f + 0.18f, -1.3f - 0.65f, 1e-4);
    EXPECT_EQ(alpha("slab"), 1);

    tapInTheFinale("replay");
    ASSERT_EQ(w.sceneIndex(), 1);
    EXPECT_EQ(alive("zorbel"), 0);
    EXPECT_TRUE(recordClear(gm()));

    // Level 8 once more in the same run: one bar alone does not bring "next".
    h.load(8);
    h.clearEvents();
    h.step();
    EXPECT_EQ(alive("zorbel"), 1);
    EXPECT_THAT(childrenOf("zorbel"), ElementsAre("slab")) << "a new root on its slab";
    fitAllAndBringTheBars();
    press("c6");
    h.stepSeconds(1);
    EXPECT_EQ(nextMoves(), 0);
    chooseAndLeave({"b1"});
    h.step();
    EXPECT_EQ(alive("zorbel"), 1);
    EXPECT_THAT(childrenOf("zorbel"), ElementsAreArray(builtHouse()));
    EXPECT_THAT(shownLooks(kUpperBar), ElementsAre("ua"));
    EXPECT_THAT(shownLooks(kLowerBar), ElementsAre("da6"));
}

TEST_F(House, HomeFromTheFinaleLeavesNoHouseAndEveryFlagClear) {
    fitAllAndBringTheBars();
    chooseAndLeave({"c7", "b3"});
    onToTheFinale();
    tapInTheFinale("home");
    ASSERT_EQ(w.sceneIndex(), 0);
    h.step();
    EXPECT_EQ(alive("zorbel"), 0);
    for (std::string_view part : kHouseParts) EXPECT_EQ(alive(part), 0) << part;
    EXPECT_TRUE(recordClear(gm()));
}

}  // namespace
}  // namespace level8test
