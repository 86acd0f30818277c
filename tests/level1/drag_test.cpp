// Level 1's tools in the player's hands: pick-up, hint arrow, the target
// boxes on the house and their borders, and tools that are not handed over.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/level1/scene1.h"
#include "tests/level1/Level1Fixture.h"

namespace level1test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

struct ToolStage {
    const char* handOver;
    const char* tool;
    eng::Vec3 rest;    // where the tool waits
    eng::Vec2 arrow;   // the hint arrow's tip
    float maxX, minY;  // the right and lower borders of the stage's box
    eng::Vec2 inside;  // a spot just inside both borders
    const char* debugLine;
};

const ToolStage kToolStages[] = {
    {"hm", "hammer", kHammerRest, {-2.42f, 1.7f}, -1.63f, -1.04f, {-1.64f, -1.03f}, "hammer1 debug"},
    {"b5", "hammer", kHammerRest, {-0.97f, 1.7f}, 0.28f, -0.9f, {0.27f, -0.89f}, "hammer2 debug"},
    {"b10", "hammer", kHammerRest, {0.6f, 1.7f}, 1.55f, -0.94f, {1.54f, -0.93f}, "hammer3 debug"},
    {"bomb1", "drill", {3.88f, -0.73f, 0}, {0.12f, -0.51f}, 1.16f, -2.33f, {1.15f, -2.32f}, "drill debug"},
};

TEST_F(Level1, PickingAToolUpShowsItsStagesArrowBobbingAndLettingGoSendsItBack) {
    for (const auto& s : kToolStages) {
        SCOPED_TRACE(s.handOver);
        playUntil(s.handOver);
        h.clearEvents();
        h.press(s.tool);
        h.step(31);  // the arrow's bob starts the frame after; half a bob later it
                     // is 0.2 lower
        EXPECT_THAT(h.played(), ElementsAre("click"));
        EXPECT_EQ(order(s.tool), 100);
        EXPECT_EQ(alpha("Arrow"), 1);
        EXPECT_NEAR(pos("Arrow").x, s.arrow.x, 1e-4);
        EXPECT_NEAR(pos("Arrow").y, s.arrow.y - 0.2f, 1e-3);
        const eng::Vec3 held = obj(s.tool).localScale();

        h.moveTo({4, 2});
        h.step();
        h.release();
        h.step();
        EXPECT_EQ(pos(s.tool), s.rest);
        EXPECT_EQ(order(s.tool), 30);
        EXPECT_EQ(alpha("Arrow"), 0);
        h.step(5);
        EXPECT_NE(obj(s.tool).localScale(), held) << "its pulse goes on";
        // Dropped properly, the level goes on.
        h.drag(s.tool, s.inside, 0.3);
        EXPECT_THAT(h.logLines(), Contains(s.debugLine));
    }
}

// A tool let go just beyond the right or the lower border of its box (by
// 0.01) is not fixed and goes back; just inside it is fixed at once. (The
// pointer's world point carries float rounding, so a drop exactly on a border
// cannot be aimed at from here.)
TEST_F(Level1, AToolJustOutsideItsBoxIsNotFixedAndGoesBack) {
    for (const auto& s : kToolStages) {
        SCOPED_TRACE(s.handOver);
        playUntil(s.handOver);
        h.clearEvents();
        for (eng::Vec2 outside : {eng::Vec2{s.maxX + 0.01f, s.inside.y}, eng::Vec2{s.inside.x, s.minY - 0.01f}}) {
            h.drag(s.tool, outside, 0.3);
            EXPECT_THAT(handOverLines(), IsEmpty()) << outside.x << "," << outside.y;
            EXPECT_EQ(pos(s.tool), s.rest);
        }
        h.drag(s.tool, s.inside, 0.3);
        EXPECT_THAT(handOverLines(), ElementsAre(s.debugLine));
    }
}

TEST_F(Level1, AToolWhoseFlagIsNotSetFollowsTheFingerButIsNeverFixed) {
    playUntil("hm");
    gm().p1 = false;
    h.clearEvents();
    h.press("hammer");
    h.step();
    h.moveTo(h.aimAt("hammer") + (eng::Vec2{-3.2f, 0.5f} - kHammerRest.xy()));
    h.step();
    EXPECT_NEAR(pos("hammer").x, -3.2f, 1e-3);
    EXPECT_NEAR(pos("hammer").y, 0.5f, 1e-3);
    h.release();
    h.step();
    EXPECT_THAT(handOverLines(), IsEmpty());
    EXPECT_FALSE(called("hammer1"));
    EXPECT_NE(pos("hammer"), kHammerRest) << "only a handed-over tool goes back";
    EXPECT_NE(obj("hammer").get<game::DragScene1>(), nullptr);
}

TEST_F(Level1, AToolWithoutAHandlerIgnoresTheFinger) {
    playUntil("b1");  // the hammer strikes on the house
    h.clearEvents();
    const eng::Vec3 at = pos("hammer");
    h.drag("hammer", {3, -2}, 0.3);
    EXPECT_EQ(pos("hammer"), at);
    EXPECT_THAT(h.played(), Not(Contains("click")));

    playUntil("drill");  // the drill has been dropped and drills
    h.clearEvents();
    const eng::Vec3 drilling = obj("drill").localPosition();
    h.drag("drill", {3, -2}, 0.3);
    EXPECT_THAT(h.played(), IsEmpty());
    EXPECT_THAT(handOverLines(), IsEmpty());
    EXPECT_LT(std::fabs(obj("drill").localPosition().x - drilling.x), 0.1f) << "it only shakes";
}

// A finger that drops the hammer on the house and stays down through the
// strikes is not the next stage's finger: after the hand-over the hammer
// waits at its resting place ("hammer2 drag" is not followed by "hammer2
// debug"), neither jumping to the finger nor following it, and nothing of
// a pick-up happens; lifting that finger changes nothing, and a new press
// plays the stage.
TEST_F(Level1, AFingerKeptDownAfterASnapIsNotTheNextStagesFinger) {
    // The stage snapped with the finger kept down, and the hand-over after it.
    struct Hold {
        eng::Vec2 drop;
        const char* snapLine;
        const char* nextHandOver;
    };
    const Hold holds[] = {
        {kHammerDrop1, "hammer1 debug", "b5"},
        {kHammerDrop2, "hammer2 debug", "b10"},
    };
    playUntil("hm");
    for (const Hold& c : holds) {
        SCOPED_TRACE(c.snapLine);
        const eng::Vec2 finger = h.aimAt("hammer") + (c.drop - kHammerRest.xy());
        h.press("hammer");
        h.step();
        h.moveTo(finger);
        h.step();
        ASSERT_EQ(handOverLines().back(), c.snapLine);
        ASSERT_TRUE(runUntilCalled(c.nextHandOver, 1, 6));
        h.clearEvents();
        h.step(30);  // the finger stays where it dropped the hammer
        h.moveTo({4, 1});
        h.step(30);
        EXPECT_THAT(h.logLines(), IsEmpty()) << "no stage is played by the held finger";
        expectAt("hammer", kHammerRest.x, kHammerRest.y, 1e-4);
        EXPECT_THAT(h.played(), IsEmpty()) << "nothing was picked up";
        EXPECT_EQ(alpha("Arrow"), 0);
        EXPECT_THAT(tweenEvents("hammer", "scale"), IsEmpty()) << "its pulse goes on";
        h.release();
        h.step();
        expectAt("hammer", kHammerRest.x, kHammerRest.y, 1e-4);
        EXPECT_NE(obj("hammer").get<game::DragScene1>(), nullptr) << "still the player's";
    }
    h.clearEvents();
    dropHammerAt(kHammerDrop3);
    EXPECT_THAT(handOverLines(), ElementsAre("hammer3 debug")) << "a new press plays the stage";
}

}  // namespace
}  // namespace level1test
