#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/menus/MenuPlay.h"
#include "tests/support/GatePlay.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using menutest::kButtonDelay;

constexpr float kFinaleNear = 1e-3f;
constexpr float kButtonsX = -3.97f;

class Finale : public ::testing::Test {
protected:
    void SetUp() override {
        menutest::enterFinale(h);
        entered = look.frame();
    }
    // Seconds since the finale's first frame, at the event's frame.
    double secondsAt(long frame) const { return static_cast<double>(frame - entered + 1) * h.dt(); }
    std::vector<std::string> finaleCalls() const {
        std::vector<std::string> r;
        for (const auto& c : h.calls())
            if (c.rfind("scene10.", 0) == 0) r.push_back(c);
        return r;
    }
    std::vector<std::string> adCalls() const {
        std::vector<std::string> r;
        for (const auto& e : h.eventsOf(eng::EventType::Ad))
            if (e.frame >= entered) r.push_back(e.name);
        return r;
    }

    gametest::GameHarness h;
    menutest::Look look{h};
    long entered = 0;
};

// The house comes back into view and the buttons wait, off, above the screen.
TEST_F(Finale, StartPlacesTheHouseAndHoldsTheButtons) {
    h.step();
    eng::Vec3 house = h.world().find("zorbel").localPosition();
    EXPECT_NEAR(house.x, 0.28f, kFinaleNear);
    EXPECT_NEAR(house.y, -0.1f, kFinaleNear);
    EXPECT_NEAR(house.z, 0, kFinaleNear);
    for (const char* button : {"rateUs", "replay", "home"}) {
        EXPECT_FALSE(look.buttonOn(button)) << button;
        EXPECT_GT(look.at(button).y, 4.5f) << button;
    }
    EXPECT_THAT(h.faults(), IsEmpty());
}

// After 1.2 s the cheer, the interstitial (then a fresh one loading), the
// success cue, and the three buttons one second after the other, pulsing.
TEST_F(Finale, SequenceCheersShowsTheAdAndDropsTheButtons) {
    h.stepSeconds(4.5);
    // rateUs1 and particles are called directly, the others by name.
    EXPECT_THAT(finaleCalls(), ElementsAre("scene10.step1", "scene10.replay1", "scene10.home1"));
    const std::vector<std::pair<const char*, double>> when = {
        {"scene10.step1", 1.2}, {"scene10.replay1", 2.2}, {"scene10.home1", 3.2}};
    for (const auto& [call, seconds] : when)
        EXPECT_NEAR(secondsAt(look.frameOf(eng::EventType::Call, call)), seconds, 1.5 * h.dt()) << call;

    EXPECT_THAT(h.played(), ElementsAre("bgsound", "yeee", "tasksound"));
    bool burst = false;
    for (const auto& e : h.eventsOf(eng::EventType::Particles))
        burst = burst || (e.object == "pr1" && e.action == "play");
    EXPECT_TRUE(burst);
    EXPECT_THAT(adCalls(), ElementsAre("interstitial.show", "interstitial.create", "interstitial.load"));
    for (const auto& e : h.eventsOf(eng::EventType::Ad)) {
        if (e.name == "interstitial.load") {
            EXPECT_TRUE(e.childDirected);
        }
    }

    const std::vector<std::pair<const char*, float>> column = {
        {"rateUs", -1.53f}, {"replay", -0.054f}, {"home", 1.43f}};
    for (const auto& [button, y] : column) {
        SCOPED_TRACE(button);
        EXPECT_NEAR(look.at(button).x, kButtonsX, kFinaleNear);
        EXPECT_NEAR(look.at(button).y, y, kFinaleNear);
        EXPECT_TRUE(look.buttonOn(button));
        EXPECT_GT(h.world().find(button).localScale().x, 1.0f);  // swelling
    }
}

// Until the last button starts to drop, a tap on one that is already there does nothing.
TEST_F(Finale, TapsBeforeTheLastDropDoNothing) {
    menutest::stubLevel1(h);
    h.stepSeconds(2.4);  // rateUs has landed, replay is dropping
    h.tap("rateUs");
    h.stepSeconds(0.4);
    h.tap("replay");
    long tapped = look.frame();
    h.stepSeconds(0.5);
    ASSERT_GT(look.frameOf(eng::EventType::Call, "scene10.home1"), tapped);
    EXPECT_THAT(finaleCalls(), Not(Contains("scene10.rateUs")));
    EXPECT_THAT(finaleCalls(), Not(Contains("scene10.replay")));
    EXPECT_THAT(h.app().urls, IsEmpty());
    EXPECT_EQ(look.firstLoadOf(1, entered), -1);

    h.stepSeconds(1.2);  // all three are on and in place
    h.tap("rateUs");
    h.stepSeconds(kButtonDelay);
    gametest::answerGate(h);  // a grown-up's check comes first
    EXPECT_THAT(h.app().urls, ElementsAre("market://details?id=com.example.housebuild"));
    EXPECT_THAT(h.played(), Contains("click"));
}

// Replay and home take the house away in the same frame as they ask for
// their scene, so the scene that comes never sees it.
TEST(FinaleLeaving, ReplayAndHomeLoadTheirSceneWithoutTheHouse) {
    struct Case {
        const char* button;
        int index;
    };
    for (const Case& c : {Case{"replay", 1}, Case{"home", 0}}) {
        SCOPED_TRACE(c.button);
        gametest::GameHarness h;
        menutest::Look look{h};
        bool houseSeen = true;
        h.world().registerScene(1, [&](eng::World& w) { houseSeen = w.tryFind("zorbel") != nullptr; });
        menutest::enterFinale(h);
        h.stepSeconds(4.5);
        long from = look.frame();
        h.tap(c.button);
        h.stepSeconds(kButtonDelay);

        long asked = look.firstLoadOf(c.index, from);
        ASSERT_NE(asked, -1);
        EXPECT_EQ(look.frameOf(eng::EventType::Call, std::string("scene10.") + c.button), asked);
        EXPECT_EQ(look.frameOf(eng::EventType::Sound, "click", from), asked);
        EXPECT_EQ(h.world().sceneIndex(), c.index);
        EXPECT_EQ(look.alive("zorbel"), 0);
        if (c.index == 1) {
            EXPECT_FALSE(houseSeen);
        }
    }
}

// Started straight from the menu (as --scene 10 does), no house came with
// the player: the finale says so once and still drops its buttons, and home
// and replay lead out of it without a fault.
TEST(FinaleWithoutAHouse, SaysSoAndStillOffersReplayAndHome) {
    for (const auto& [button, index] : {std::pair{"home", 0}, std::pair{"replay", 1}}) {
        SCOPED_TRACE(button);
        gametest::GameHarness h;
        menutest::Look look{h};
        menutest::stubLevel1(h);
        h.launch(10);
        h.stepSeconds(4.5);
        EXPECT_THAT(h.logLines(),
                    Contains("finale: no house \"zorbel\" came with the player; the finale plays without it"));
        for (const char* b : {"rateUs", "replay", "home"}) EXPECT_TRUE(look.buttonOn(b)) << b;
        h.tap(button);
        h.stepSeconds(kButtonDelay);
        EXPECT_EQ(h.world().sceneIndex(), index);
        EXPECT_THAT(h.faults(), IsEmpty());
    }
}

}  // namespace
