// Level 5 from its load to the load of level 6: the order and the timing of
// its steps, its hand-over and placement lines, its sounds and bursts, the
// flags, and the "next" button.

#include <gmock/gmock.h>

#include "tests/level5/Level5Play.h"

namespace level5test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Level5, PlayedThroughItDrillsTwoHolesSetsFourPillarsAndLoadsLevel6) {
    playUntil("step16");
    frame(70);  // "next" has dropped in
    for (const char* shown : {"pl1a", "pl2a", "pl3a", "pl4a", "lc", "rc"}) EXPECT_EQ(alpha(shown), 1) << shown;
    for (const char* hidden : {"pl1", "pl2", "pl3", "pl4", "lca", "rca"}) EXPECT_EQ(alpha(hidden), 0) << hidden;
    EXPECT_THAT(h.eventsOf(eng::EventType::Load), IsEmpty()) << "nothing loads before \"next\" is tapped";
    h.tap("next");
    ASSERT_TRUE(runUntilLoad());

    auto level = untilLoad();
    EXPECT_EQ(callsIn(level), Lines({"scene5.step1", "scene5.step2", "scene5.step3", "scene5.step4", "scene5.step55",
                                     "scene5.step5", "scene5.step6", "scene5.step7", "scene5.step77", "scene5.step8",
                                     "scene5.step9", "scene5.step10", "scene5.step11", "scene5.step12", "scene5.step13",
                                     "scene5.step14", "scene5.step15", "scene5.step16", "scene5.play"}));
    EXPECT_EQ(logIn(level), Lines({"drill left drag", "drill left debug", "drill right drag", "drill right  debug",
                                   "pillar 1 drag", "pillar 2 drag", "pillar 3  drag", "pillar 4 drag"}));
    // A click for each pick-up, the buzz for each drilling, the chime for
    // each pillar; the praise and the chime at the end; the tap on "next".
    EXPECT_EQ(playedIn(level),
              Lines({"click", "buffsound", "click", "buffsound", "click", "tasksound", "click", "tasksound", "click",
                     "tasksound", "click", "tasksound", "wellsound", "tasksound", "click"}));
    EXPECT_EQ(soundsStopped(), Lines({"buffsound", "buffsound"}));
    EXPECT_EQ(particlesPlayed(), Lines({"prtt1", "prtt2", "prtt3", "prtt4", "pr1"}));
    ASSERT_FALSE(h.eventsOf(eng::EventType::Load).empty());
    EXPECT_EQ(h.eventsOf(eng::EventType::Load)[0].index, 6);
    EXPECT_EQ(w.sceneIndex(), 6);

    EXPECT_EQ(mostFlagsSet(), 1) << "one piece at a time in the player's hands";
    EXPECT_EQ(flagsSet(), 0) << "every flag is clear at the end";
}

// Every move takes one second: the opening two, each drilling two, each
// piece's entry one; the player's moves take what they take.
TEST_F(Level5, EachMoveOfTheScriptTakesOneSecond) {
    playUntil("step15");
    struct Gap {
        const char* from;
        const char* to;
    };
    for (Gap g : {Gap{"step1", "step2"}, Gap{"step2", "step3"}, Gap{"step4", "step55"}, Gap{"step55", "step5"},
                  Gap{"step5", "step6"}, Gap{"step7", "step77"}, Gap{"step77", "step8"}, Gap{"step8", "step9"},
                  Gap{"step10", "step11"}, Gap{"step12", "step13"}, Gap{"step14", "step15"}})
        EXPECT_NEAR(timeOfCall(g.to) - timeOfCall(g.from), 1.0, 0.02) << g.from << " to " << g.to;
    EXPECT_NEAR(timeOfCall("step1"), 1.0, 0.02) << "the frame's rise, from the load";
    expectAt("border", -0.27f, -1.27f, 1e-4);
    expectAt("ch1", -2.86f, 10, 1e-4);
}

TEST_F(Level5, TheMarksShowWhenTheTarpaulinIsLiftedAndEachHoleWhenItIsDug) {
    frame(30);
    EXPECT_EQ(alpha("lca"), 0);
    EXPECT_EQ(alpha("rca"), 0);
    ASSERT_TRUE(runUntilCalled("step1"));
    EXPECT_EQ(alpha("lca"), 1);
    EXPECT_EQ(alpha("rca"), 1);
    frame(30);
    EXPECT_NEAR(pos("ch1").y, 0.9f + (10 - 0.9f) / 2, 0.1f) << "the tarpaulin is half-way up";

    playUntil("step55");
    EXPECT_EQ(alpha("lc"), 1);
    EXPECT_EQ(alpha("lca"), 0);
    EXPECT_EQ(alpha("rc"), 0);
    EXPECT_EQ(alpha("rca"), 1);
    playUntil("step77");
    EXPECT_EQ(alpha("rc"), 1);
    EXPECT_EQ(alpha("rca"), 0);
}

// "next" stays above the screen until the fourth pillar is in, then drops in
// bouncing and pulses; its tap clicks before level 6 is asked for.
TEST_F(Level5, NextComesOnlyAfterTheFourthPillar) {
    playUntil("step15");
    frame();
    EXPECT_NEAR(pos("next").y, 5.0f, 1e-4);
    EXPECT_THAT(tweenEvents("next", "move"), IsEmpty());

    dragTo(kPieces[5], kPieces[5].drop);
    ASSERT_TRUE(called("step16"));
    frame(61);
    expectAt("next", 3.86f, -1.96f, 1e-4);
    EXPECT_THAT(tweenEvents("next", "scale"), ElementsAre("start")) << "it pulses";

    h.clearEvents();
    h.tap("next");
    ASSERT_TRUE(runUntilLoad());
    auto level = untilLoad();
    EXPECT_EQ(playedIn(level), Lines({"click"}));
    EXPECT_EQ(callsIn(level), Lines({"scene5.play"}));
}

// Arrived at from level 4's "next", the level starts as it does on its own.
TEST(Level5FromLevel4, ItStartsWhenLevel4sNextIsTapped) {
    gametest::GameHarness h;
    h.launch(4);
    h.stepSeconds(1.5);
    h.tap("w1");
    for (int i = 0; i < 40 && h.world().sceneIndex() != 5; ++i) {
        h.stepSeconds(0.5);
        if (h.world().find("next").position().y < 0) h.tap("next");  // it has dropped into view
    }
    ASSERT_EQ(h.world().sceneIndex(), 5);
    h.clearEvents();
    h.stepSeconds(2.1);
    EXPECT_EQ(h.calls(), Lines({"scene5.step1", "scene5.step2"}));
    EXPECT_TRUE(h.faults().empty());
}

}  // namespace
}  // namespace level5test
