/*
 * Plays level 3 from its start to the load of level 4, then checks its end positions, its button
 * windows, its pulses, a replay and an early tap. Most tests share one course: wait for the bar,
 * haul two trucks with "btn1", send the trolley off with "btn2", and let the steps chain up to
 * "next". That order matters, since "btn2" does not answer until the second truck has gone. The
 * checks read the harness's record of calls, sounds, tweens and particles as well as the objects'
 * positions and scales.
 */
#include <gmock/gmock.h>

#include "tests/level3/Level3Play.h"

namespace level3test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Level3, PlayedThroughItHaulsTwoTrucksSendsTheTrolleyAwayAndLoadsLevel4) {
    h.stepSeconds(1.2);  // the bar is in place
    haulOneTruck();
    haulOneTruck();
    tapAndSettle("btn2");
    ASSERT_TRUE(runUntilCalled("next"));
    h.stepSeconds(1.2);  // "next" has dropped in
    EXPECT_THAT(h.faults(), IsEmpty());

    EXPECT_THAT(h.eventsOf(eng::EventType::Load), IsEmpty()) << "nothing loads before \"next\" is tapped";
    h.tap("next");
    ASSERT_TRUE(runUntilLoad());

    auto level = untilLoad();
    // Each truck gives hit, step1, step2; the tap on "btn2" starts out1, which leads through out22
    // to next without a further tap, and play comes from tapping "next".
    EXPECT_EQ(callsIn(level), Lines({"scene3.hit", "scene3.step1", "scene3.step2", "scene3.hit", "scene3.step1",
                                     "scene3.step2", "scene3.out1", "scene3.out22", "scene3.next", "scene3.play"}));
    EXPECT_EQ(playedIn(level),
              Lines({"click", "trucksound", "click", "trucksound", "click", "yeee", "tasksound", "click"}));
    EXPECT_EQ(logIn(level), Lines({"btn2"}));
    ASSERT_EQ(h.eventsOf(eng::EventType::Load).size(), 1u);
    EXPECT_EQ(h.eventsOf(eng::EventType::Load)[0].index, 4);
    auto bursts = h.eventsOf(eng::EventType::Particles);
    ASSERT_FALSE(bursts.empty());
    EXPECT_EQ(bursts[0].object, "pr1");
    EXPECT_NEAR(bursts[0].t, timeOfCall("next"), 1e-6) << "the burst comes with the cheer";
    EXPECT_EQ(counter2(), 2);
}

// Where the end leaves everything, and how long its moves take.
TEST_F(Level3, TheTrolleyThenTheBarLeaveLeftAndNextDropsIn) {
    h.stepSeconds(1.2);
    haulOneTruck();
    haulOneTruck();
    tapAndSettle("btn2");
    ASSERT_TRUE(runUntilCalled("next"));
    h.stepSeconds(1.1);

    // The tolerance of 0.02 s is a little more than one frame at 60 a second (0.0167 s), as a step
    // is called on a whole frame.
    EXPECT_NEAR(timeOfCall("out22") - timeOfCall("out1"), 1.0, 0.02) << "the trolley's move";
    EXPECT_NEAR(timeOfCall("next") - timeOfCall("out22"), 0.6, 0.02) << "the bar's move";
    struct Spot {
        const char* object;
        float x, y;
    };
    // The trolley and the bar end at x -9.67, past the left edge of even the widest view (-7.47),
    // while both trucks are back at their waiting places, each on its own lane.
    for (Spot s : {Spot{"trali", -9.67f, -1.9f}, Spot{"bar", -9.67f, 0.76f}, Spot{"next", 3.83f, -1.63f},
                   Spot{"truck1", kWaitX, 0.16f}, Spot{"truck2", kWaitX, -0.74f}}) {
        EXPECT_NEAR(pos(s.object).x, s.x, 1e-3) << s.object;
        EXPECT_NEAR(pos(s.object).y, s.y, 1e-3) << s.object;
    }
    EXPECT_THAT(tweenEvents("next", "scale"), ElementsAre("start")) << "\"next\" pulses";
}

// Each button answers only in its window: "btn2" until the second truck has
// gone and again after its tap, "btn1" while a truck is out and for good
// after the second.
TEST_F(Level3, ATapOnADisabledButtonDoesNothing) {
    h.stepSeconds(1.2);
    tapAndSettle("btn2");
    EXPECT_THAT(h.calls(), IsEmpty()) << "\"btn2\" waits for both trucks";

    tapAndSettle("btn1");
    // A drive one way lasts about 2.95 s, so after 1 s the first truck is still on its way in when
    // "btn1" is tapped again.
    h.stepSeconds(1);
    tapAndSettle("btn1");
    EXPECT_EQ(callsOf("hit"), 1) << "no second truck while the first is out";
    EXPECT_EQ(counter2(), 1);
    EXPECT_NEAR(pos("truck2").x, kWaitX, 1e-4) << "the second truck stays where it waits";

    // The first truck was already called above, so its step2 is awaited directly; haulOneTruck
    // would tap again.
    ASSERT_TRUE(runUntilCalled("step2"));
    tapAndSettle("btn2");
    EXPECT_EQ(callsOf("out1"), 0) << "\"btn2\" still waits for the second truck";

    haulOneTruck();
    tapAndSettle("btn1");
    EXPECT_EQ(callsOf("hit"), 2) << "\"btn1\" is done after the second truck";
    EXPECT_EQ(counter2(), 2);

    tapAndSettle("btn2");
    tapAndSettle("btn2");
    EXPECT_EQ(callsOf("out1"), 1) << "\"btn2\" is one-shot";
    // "btn2" has been tapped four times by now, yet a single line is logged, for the one tap that
    // was accepted.
    EXPECT_EQ(h.logLines(), Lines({"btn2"}));
    EXPECT_THAT(h.faults(), IsEmpty());
}

TEST_F(Level3, TheTruckButtonPulsesFromLoadAndRestsWhileATruckIsOut) {
    h.stepSeconds(0.3);
    EXPECT_THAT(h.calls(), IsEmpty());
    EXPECT_GT(scale("btn1"), 1.01f) << "the scene's effect pulses \"btn1\" without any step";
    h.stepSeconds(0.9);

    tapAndSettle("btn1");
    // The pulse freezes at whatever scale it had reached, not at 1, so the later checks compare
    // with this reading.
    float resting = scale("btn1");
    h.stepSeconds(1.5);
    EXPECT_FLOAT_EQ(scale("btn1"), resting) << "paused while the truck drives";
    EXPECT_THAT(tweenEvents("btn1", "scale"), ElementsAre("start", "pause"));

    ASSERT_TRUE(runUntilCalled("step2"));
    h.stepSeconds(0.2);
    EXPECT_NE(scale("btn1"), resting) << "pulsing again once the truck has gone";
    EXPECT_THAT(tweenEvents("btn1", "scale"), ElementsAre("start", "pause", "resume"));

    haulOneTruck();
    EXPECT_THAT(tweenEvents("btn2", "scale"), ElementsAre("start")) << "\"btn2\" pulses for its tap";
    tapAndSettle("btn2");
    EXPECT_THAT(tweenEvents("btn2", "scale"), ElementsAre("start", "pause"));
    // The last pause comes from the second truck's tap, and no resume follows it because "btn1" is
    // finished.
    EXPECT_THAT(tweenEvents("btn1", "scale"), ElementsAre("start", "pause", "resume", "pause"));
}

// Start-up sets the count to 0: a later play of the level (after the
// finale's replay) calls the first truck first again.
TEST(Level3Replay, ASecondPlayStartsAgainFromTheFirstTruck) {
    // The harness is used without the Level3 fixture, which launches the level in its constructor:
    // the old count has to be set before the launch.
    gametest::GameHarness h;
    game::GameManager::Instance(h.world()).counter2 = 2;  // as a finished play leaves it
    h.launch(3);
    h.stepSeconds(1.2);
    h.tap("btn1");
    h.stepSeconds(1);
    EXPECT_EQ(game::GameManager::Instance(h.world()).counter2, 1);
    // The truck covers 10.34 units in about 2.95 s, some 3.5 a second, so one second takes it from
    // x 9 to about 5.5.
    EXPECT_LT(h.world().find("truck1").position().x, 6.0f) << "the first truck is on its way";
    EXPECT_NEAR(h.world().find("truck2").position().x, level3test::kWaitX, 1e-4);
}

TEST_F(Level3, ATapWhileTheBarIsStillSwingingInCallsTheFirstTruckAtOnce) {
    h.stepSeconds(0.7);
    // Stops the test if the bar has already arrived, since the tap would then no longer be an
    // early one.
    ASSERT_LT(pos("bar").x, -4.09f) << "the bar is still on its way";
    tapAndSettle("btn1");
    EXPECT_EQ(callsOf("hit"), 1);
    h.stepSeconds(0.5);
    EXPECT_NEAR(pos("bar").x, -4.08f, 1e-4) << "and the bar arrives all the same";
    EXPECT_NEAR(pos("bar").y, 0.76f, 1e-4);
    EXPECT_LT(pos("truck1").x, 7.0f);
}

}  // namespace
}  // namespace level3test
