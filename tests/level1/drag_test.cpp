// Level 1's tools where level 1 differs from the other drag levels (the
// shared pick-up, release and box edges are tested over every level's rows in
// tests/drag_levels): a tool whose flag is not set, a tool without a handler,
// and a finger kept down through a stage's strikes.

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
