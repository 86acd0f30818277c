// Level 7's pieces in the player's hands: picking up, letting go short of the
// outline, the outline's tolerance, and the finger on a piece that is still
// sliding in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/level7/Level7Play.h"

namespace level7test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Where each piece is let go: on another piece's outline, which is not its own.
const eng::Vec2 kWrongOutline[] = {{2.0f, -0.79f}, {-2.0f, -0.79f}, {2.0f, -0.79f}, {-2.0f, -0.79f}, {-0.08f, -0.595f}};

TEST_F(Level7, PickedUpAPieceFreezesItsPulseAndShowsItsOutlineFaintlyAndItsArrow) {
    for (const Piece& p : kPieces) {
        SCOPED_TRACE(p.name);
        waitForHandOver(p);
        h.stepSeconds(0.15);  // well into a swell of its pulse
        h.clearEvents();
        h.press(p.name);
        h.step();
        const float frozen = scale(p.name);
        EXPECT_GT(frozen, 1.01f);
        h.stepSeconds(0.5);
        EXPECT_EQ(scale(p.name), frozen) << "the pulse stands where it was";
        EXPECT_EQ(tweenEvents(p.name, "scale"), Lines({"stop"}));
        EXPECT_EQ(alpha(std::string(p.name) + "a"), 0.3f);
        EXPECT_EQ(order(p.name), 200);
        EXPECT_THAT(soundsPlayed(), ElementsAre("click"));
        EXPECT_EQ(alpha("Arrow"), 1);
        EXPECT_NEAR(pos("Arrow").x, p.arrow.x, 1e-4);
        EXPECT_LE(pos("Arrow").y, p.arrow.y);
        EXPECT_GE(pos("Arrow").y, p.arrow.y - 0.2f - 1e-4f) << "it bobs down onto the outline";
        h.moveTo(gripFor(p.name, p.outline));  // on to the outline without letting go
        h.step();
        ASSERT_FALSE(inHand(p.name)) << "placed";
        EXPECT_EQ(scale(p.name), frozen) << "placed, it keeps the scale its pulse froze at";
        EXPECT_EQ(alpha(p.name), 0) << "only the outline shows";
        EXPECT_EQ(alpha(std::string(p.name) + "a"), 1);
    }
}

// Let go short of its outline (here on another piece's), a piece goes back to
// where it waited after its slide, not to where it was let go; its outline
// and the arrow hide, and it pulses slowly, 1.1 s each way, from the scale it
// was frozen at. It stays in the player's hands.
TEST_F(Level7, APieceLetGoShortOfItsOutlineGoesBackToItsArrivalPointAndPulsesSlowly) {
    for (size_t i = 0; i < std::size(kPieces); ++i) {
        const Piece& p = kPieces[i];
        SCOPED_TRACE(p.name);
        waitForHandOver(p);
        h.stepSeconds(0.1);
        h.clearEvents();
        h.press(p.name);
        h.step();
        const float frozen = scale(p.name);
        h.moveTo(gripFor(p.name, kWrongOutline[i]));
        h.step();
        expectAt(p.name, kWrongOutline[i].x, kWrongOutline[i].y, 1e-3f);
        h.release();
        h.step();

        EXPECT_EQ(pos(p.name), (eng::Vec3{p.rest.x, p.rest.y, 0}));
        EXPECT_EQ(order(p.name), 30);
        EXPECT_EQ(alpha(std::string(p.name) + "a"), 0);
        EXPECT_EQ(alpha("Arrow"), 0);
        EXPECT_THAT(steps(), IsEmpty()) << "nothing placed";
        EXPECT_TRUE(gm().*p.flag);
        EXPECT_TRUE(inHand(p.name));
        h.stepSeconds(1.1 - h.dt());
        EXPECT_NEAR(scale(p.name), 1.1f, 1e-4);
        h.stepSeconds(1.1);
        EXPECT_NEAR(scale(p.name), frozen, 1e-4);

        place(p);
    }
    EXPECT_TRUE(called("step11"));
}

// The outline's box is open: a piece exactly 0.4 off on either axis is not
// placed; one 0.39 off on both is placed at once, with the finger still
// down, and follows the finger no more.
TEST_F(Level7, APieceExactlyAtTheToleranceIsNotPlacedAndJustInsideItSnapsInWhileHeld) {
    const float t = game::kOutlineTolerance;
    for (const Piece& p : kPieces) {
        SCOPED_TRACE(p.name);
        waitForHandOver(p);
        h.clearEvents();
        auto* handler = obj(p.name).get<game::s7_Drag1>();
        const eng::Vec3 o = obj(std::string(p.name) + "a").position();
        for (eng::Vec3 off :
             {eng::Vec3{t, 0, 0}, eng::Vec3{-t, 0, 0}, eng::Vec3{0, t, 0}, eng::Vec3{0, -t, 0}, eng::Vec3{t, t, 0}}) {
            obj(p.name).setPosition({o.x + off.x, o.y + off.y, 0});
            handler->place_sprites(p.name, std::string(p.name) + "a");
            EXPECT_THAT(steps(), IsEmpty()) << off.x << ", " << off.y;
        }
        obj(p.name).setPosition({p.rest.x, p.rest.y, 0});
        EXPECT_TRUE(gm().*p.flag);

        h.press(p.name);
        h.step();
        h.moveTo(gripFor(p.name, p.outline + eng::Vec2{0.39f, -0.39f}));
        h.step();
        EXPECT_EQ(steps().size(), 1u) << "placed before the finger lifts";
        EXPECT_FALSE(gm().*p.flag);
        EXPECT_EQ(alpha(p.name), 0);
        EXPECT_EQ(alpha(std::string(p.name) + "a"), 1);
        EXPECT_EQ(order(p.name), 0);
        EXPECT_EQ(alpha("Arrow"), 0);
        ASSERT_FALSE(particlesPlayed().empty());
        EXPECT_EQ(particlesPlayed().front(), p.particle);
        const eng::Vec3 placedAt = pos(p.name);
        h.moveTo({0, 0});
        h.step();
        h.release();
        h.step();
        EXPECT_EQ(pos(p.name), placedAt) << "the rest of the drag and the release reach no handler";
        EXPECT_EQ(alpha(std::string(p.name) + "a"), 1);
    }
}

// A piece on its way in carries no handler: the finger on it does nothing
// and the piece slides on; the handler comes with the end of the slide.
TEST_F(Level7, APieceGrabbedDuringItsSlideIsNotDraggable) {
    h.stepSeconds(0.5);
    const eng::Vec3 midway = pos("back");
    h.press("back");
    h.step();
    h.moveTo({0, 2});
    h.step();
    EXPECT_GT(pos("back").x, midway.x) << "still sliding";
    EXPECT_LT(pos("back").y, -2.4f) << "not lifted by the finger";
    EXPECT_THAT(soundsPlayed(), IsEmpty());
    EXPECT_EQ(alpha("backa"), 0);
    h.release();
    h.step();
    EXPECT_FALSE(inHand("back"));
    ASSERT_TRUE(runUntilCalled("step2", 1, 1));
    expectAt("back", -2.59f, -2.44f, 1e-4f);
    EXPECT_TRUE(gm().p1);
}

// A finger that came down on a sliding piece and stays down through its
// hand-over is not the handler's: the piece waits at its arrival point, does
// not jump to the finger nor follow it, and keeps its arrival pulse; the next
// press takes it.
TEST_F(Level7, AFingerHeldThroughTheHandOverLeavesThePieceWaiting) {
    h.stepSeconds(0.6);
    const eng::Vec2 grip = h.aimAt("back");
    h.pressAt(grip);
    h.step();
    ASSERT_TRUE(runUntilCalled("step2", 1, 1));
    h.step(2);  // the handler has started and the finger is still down
    h.moveTo(grip + eng::Vec2{1, 0.5f});
    h.step();
    h.release();
    h.step();
    EXPECT_EQ(pos("back"), (eng::Vec3{-2.59f, -2.44f, 0}));
    EXPECT_EQ(alpha("backa"), 0);
    EXPECT_EQ(alpha("Arrow"), 0);
    EXPECT_THAT(soundsPlayed(), IsEmpty());
    EXPECT_THAT(tweenEvents("back", "scale"), ElementsAre("start")) << "the arrival pulse runs on";
    EXPECT_TRUE(gm().p1);
    place(kPieces[0]);
    EXPECT_TRUE(called("step3"));
}

// Once placed, a piece stays built: a hidden piece under the finger ignores it.
TEST_F(Level7, APlacedPieceCannotBePickedUpAgain) {
    place(kPieces[0]);
    waitForHandOver(kPieces[1]);
    h.clearEvents();
    h.drag("backa", {4, 2}, 0.3);  // on the back wall where it now stands
    EXPECT_THAT(soundsPlayed(), Not(Contains("click")));
    EXPECT_EQ(alpha("backa"), 1);
    EXPECT_EQ(alpha("back"), 0);
    EXPECT_THAT(steps(), IsEmpty());
    EXPECT_TRUE(gm().p2);
}

}  // namespace
}  // namespace level7test
