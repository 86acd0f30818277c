#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tween/TweenService.h"
#include "game/framework/GameManager.h"
#include "game/interaction/HintArrowEffects.h"
#include "game/interaction/TargetBoxHandler.h"
#include "tests/interaction/Scene.h"

using namespace itest;
using eng::Vec3;
using game::ArrowKind;
using game::GameManager;
using ::testing::ElementsAre;

namespace {

// A tool with two stages and a second tool, as level 1's hammer and drill.
// clang-format off
constexpr game::PieceRow kStages[] = {
    {"", "", "hammer", {}, "", &GameManager::p1, {ArrowKind::Down, -2.42f, 1.7f}, game::IntoBox{{-4, -1, -1, 2}, {-3, 0.5f, 0}, "hammer1 debug"}, "step10"},
    {"", "", "hammer", {}, "", &GameManager::p2, {ArrowKind::Down, -0.97f, 1.7f}, game::IntoBox{{-1, 1, -1, 2}, {0, 0.5f, 0}, "hammer2 debug"}, "step12"},
    {"", "", "drill", {}, "", &GameManager::p4, {ArrowKind::Left, 0.12f, -0.51f}, game::IntoBox{{2, 3, -1, 1}, {2.5f, 0, 0}, "drill debug"}, "step10"},
};
// clang-format on

class TestTools : public game::TargetBoxHandler<TestTools> {
public:
    static constexpr const char* className = "TestTools";
    static constexpr game::DragTable table{"levelscript", kStages};
};

constexpr Vec3 kRest{3, -2.5f, 0};

struct Tools : ::testing::Test {
    eng::Harness h;
    eng::World& w = h.world();

    void handOverHammer(bool GameManager::*flag) {
        h.load([](eng::World& w) {
            addCommon(w);
            addPiece(w, "hammer", kRest, 7).add<TestTools>();
        });
        GameManager::Instance(w).*flag = true;
        // The level's pulse, which the pick-up pauses and a release resumes.
        eng::tweens(w).scale(w.find("hammer"), {"x", 1.1, "y", 1.1, "time", 0.5, "looptype", "pingPong"});
        h.step();
    }
    GameManager& gm() { return GameManager::Instance(w); }
    eng::Object& tool() { return w.find("hammer"); }
};

TEST_F(Tools, PickUpShowsTheHintOfTheStageWhoseFlagIsSet) {
    handOverHammer(&GameManager::p2);
    h.press("hammer");
    h.step(31);  // the arrow's effect starts the frame after; half a bob later it is 0.2 lower
    EXPECT_EQ(orderOf(w, "hammer"), 100);
    EXPECT_THAT(h.played(), ElementsAre("click")) << "one click per pick-up";
    EXPECT_NEAR(w.find("Arrow").position().x, -0.97f, 1e-4);
    EXPECT_NEAR(w.find("Arrow").position().y, 1.5f, 1e-3);
    EXPECT_EQ(alphaOf(w, "Arrow"), 1.0f);
}

TEST_F(Tools, FixedAtTheStageSpotTheMomentItIsInsideTheBox) {
    handOverHammer(&GameManager::p1);
    bool flagAtStep = false;
    w.find("levelscript").get<levelscript>()->onStep = [&](const std::string&) { flagAtStep = gm().p1; };
    eng::Vec2 at = h.aimAt("hammer");
    h.pressAt(at);
    h.step();
    h.moveTo(at + (Vec3{-2, 0, 0} - kRest).xy());
    h.step();  // still held

    EXPECT_THAT(h.logLines(), ElementsAre("hammer1 debug"));
    EXPECT_THAT(h.calls(), ElementsAre("levelscript.step10"));
    EXPECT_TRUE(flagAtStep);
    EXPECT_FALSE(gm().p1);
    EXPECT_EQ(tool().localPosition(), (Vec3{-3, 0.5f, 0}));
    EXPECT_EQ(orderOf(w, "hammer"), 7);
    EXPECT_EQ(alphaOf(w, "Arrow"), 0.0f);
    EXPECT_EQ(tool().get<TestTools>(), nullptr);
    h.release();
    h.step();
    EXPECT_EQ(tool().localPosition(), (Vec3{-3, 0.5f, 0})) << "the release reaches no handler";
}

// A tool standing exactly on the border of its box is outside; released
// there it goes back and its pulse goes on.
TEST_F(Tools, OnTheBorderItIsNotPlacedAndGoesBackOnRelease) {
    handOverHammer(&GameManager::p1);
    tool().setPosition({-1, 0.5f, 0});  // the stage 1 box's right edge
    h.press("hammer");
    h.step(2);  // pointer down, then a drag frame without movement
    const float pausedScale = tool().localScale().x;
    EXPECT_EQ(alphaOf(w, "Arrow"), 1.0f);
    h.release();
    h.step();
    EXPECT_TRUE(h.calls().empty());
    EXPECT_EQ(tool().position(), kRest);
    EXPECT_EQ(orderOf(w, "hammer"), 7);
    EXPECT_TRUE(gm().p1);
    EXPECT_EQ(alphaOf(w, "Arrow"), 0.0f) << "the hint hides on release";
    EXPECT_NE(w.find("Arrow").get<game::DownArrowEffect>(), nullptr) << "its effect stays until the next hint";
    h.step(3);
    EXPECT_NE(tool().localScale().x, pausedScale) << "the pulse resumed";
}

// The stage follows the flag: with p2 set, the hammer crosses stage 1's box
// without stopping and is fixed by stage 2.
TEST_F(Tools, OnlyTheStageWhoseFlagIsSetPlacesTheTool) {
    handOverHammer(&GameManager::p2);
    eng::Vec2 at = h.aimAt("hammer");
    h.pressAt(at);
    h.step();
    h.moveTo(at + (Vec3{-2.5f, 0.5f, 0} - kRest).xy());  // inside stage 1's box only
    h.step();
    EXPECT_TRUE(h.calls().empty());
    EXPECT_NEAR(tool().position().x, -2.5f, 1e-4) << "it follows the finger";
    h.moveTo(at + (Vec3{0.5f, 1, 0} - kRest).xy());  // inside stage 2's box
    h.step();
    EXPECT_THAT(h.logLines(), ElementsAre("hammer2 debug"));
    EXPECT_THAT(h.calls(), ElementsAre("levelscript.step12"));
    EXPECT_EQ(tool().localPosition(), (Vec3{0, 0.5f, 0}));
    EXPECT_FALSE(gm().p2);
}

}  // namespace
