// Level 7's script as a player meets it: the five pieces come in one after
// another, each handed over at the end of its slide; the roof's placement
// closes the level in one frame; "next" asks for level 8.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/level7/Level7Play.h"

namespace level7test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Level7, PlayedThroughItRaisesTheFiveWallsInTurnAndNextLoadsLevel8) {
    placeAll();
    ASSERT_TRUE(runUntil([&] { return pos("next").y < -1.46f; }, 1.5));
    h.stepSeconds(0.2);
    EXPECT_EQ(flagsSet(), 0) << "every flag is clear at the end";
    EXPECT_EQ(mostFlagsSet(), 1) << "one piece in the player's hands at a time";
    EXPECT_THAT(h.faults(), IsEmpty());
    EXPECT_THAT(h.eventsOf(eng::EventType::Load), IsEmpty()) << "nothing loads before \"next\" is tapped";

    h.tap("next");
    ASSERT_TRUE(runUntilLoad());
    auto level = untilLoad();
    EXPECT_EQ(steps(), Lines({"step2", "step3", "step4", "step5", "step6", "step7", "step8", "step9", "step10",
                              "step11", "play"}));
    EXPECT_EQ(logIn(level),
              Lines({"back deewar drag", "front deewar drag", "left side  drag", "right side drag", "Roof drag"}));
    EXPECT_EQ(playedIn(level), Lines({"click", "tasksound", "click", "tasksound", "click", "tasksound", "click",
                                      "tasksound", "click", "tasksound", "yeee", "tasksound", "click"}));
    EXPECT_EQ(particlesPlayed(), Lines({"prtt1", "prtt2", "prtt3", "prtt4", "prtt5", "pr1"}));
    ASSERT_EQ(h.eventsOf(eng::EventType::Load).size(), 1u);
    EXPECT_EQ(h.eventsOf(eng::EventType::Load)[0].index, 8);

    // Level 8 comes, and the game goes on there.
    h.stepSeconds(0.5);
    EXPECT_THAT(h.faults(), IsEmpty());
    EXPECT_EQ(w.sceneIndex(), 8);
}

// Each piece slides in for 1 s, linear, pulsing, and is handed over only at
// the end of its slide: the hand-over logs, attaches the handler and sets
// the flag in the frame its move completes. The pieces after it wait off-screen.
TEST_F(Level7, EachPieceSlidesInForASecondPulsingAndIsHandedOverAtItsEnd) {
    for (const Piece& p : kPieces) {
        SCOPED_TRACE(p.name);
        // The back wall starts at the level's first frame; each later piece
        // in the frame its predecessor is placed.
        const double from = &p == kPieces ? now() : timeOfCall(p.arrival);
        if (&p == kPieces) h.step();
        h.stepSeconds(from + 0.5 - now());
        const double fraction = now() - from;  // of its second
        // Within a frame's move: a slide begun by a placement moves in that frame already.
        EXPECT_NEAR(pos(p.name).x, p.startX + (p.rest.x - p.startX) * fraction,
                    std::abs(p.rest.x - p.startX) * h.dt() + 1e-3)
            << "linear";
        EXPECT_NEAR(fraction, 0.5, h.dt());
        EXPECT_FALSE(inHand(p.name));
        EXPECT_FALSE(gm().*p.flag);
        const double handedAt = runToNextCall(p.handOver, 1);
        EXPECT_NEAR(handedAt - from, 1.0, 1.5 * h.dt());
        EXPECT_TRUE(inHand(p.name));
        EXPECT_TRUE(gm().*p.flag);
        EXPECT_EQ(flagsSet(), 1);
        expectAt(p.name, p.rest.x, p.rest.y, 1e-4f);
        h.stepSeconds(0.3);
        expectAt(p.name, p.rest.x, p.rest.y, 1e-4f);
        EXPECT_GT(scale(p.name), 1.01f) << "it pulses while it waits";
        EXPECT_THAT(tweenEvents(p.name, "scale"), ElementsAre("start"));
        for (const Piece* later = &p + 1; later != std::end(kPieces); ++later)
            EXPECT_GT(std::abs(pos(later->name).x), 7.0f) << later->name << " still waits off-screen";
        h.drag(p.name, p.outline, 0.5);
    }
}

// The roof's placement runs the whole closing in its frame: its own task
// sound and burst, the cheer, the start of "next"'s drop and pulse, and the
// success cue, whose task sound restarts the one that has just begun.
TEST_F(Level7, PlacingTheRoofClosesTheLevelInTheSameFrame) {
    for (const Piece& p : kPieces)
        if (std::string_view(p.name) != "roof") place(p);
    waitForHandOver(kPieces[4]);
    h.clearEvents();
    h.drag("roof", kPieces[4].outline, 0.5);

    ASSERT_TRUE(called("step11"));
    const long frame = frameOf("step11");
    Lines inFrame;
    for (const auto& e : h.events())
        if (e.frame == frame &&
            (e.type == eng::EventType::Sound || e.type == eng::EventType::Particles || e.type == eng::EventType::Call ||
             (e.type == eng::EventType::Tween && e.action == "start")))
            inFrame.push_back(
                eng::eventName(e.type) + (" " + e.object) + " " +
                (e.type == eng::EventType::Sound || e.type == eng::EventType::Particles ? e.action : e.name));
    EXPECT_THAT(inFrame,
                ElementsAre("particles prtt5 play", "sound tasksound play", "call scene7 step11", "sound yeee play",
                            "tween next move", "tween next scale", "sound tasksound play", "particles pr1 play"));
    EXPECT_EQ(alpha("roof"), 0);
    EXPECT_EQ(alpha("roofa"), 1);
    EXPECT_FALSE(gm().p5);

    h.stepSeconds(1.05);
    expectAt("next", 3.89f, -1.47f, 1e-4f);
    EXPECT_GT(scale("next"), 1.0f) << "\"next\" pulses";
    EXPECT_THAT(tweenEvents("next", "scale"), ElementsAre("start"));
    EXPECT_TRUE(buttonOn("next"));
}

}  // namespace
}  // namespace level7test
