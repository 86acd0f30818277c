// The three buttons of the panel: each is live only in its moment, a tap
// outside it does nothing, each step runs once, and the pulses of "btn1" and
// "btn2" stop where they stand when pressed.

#include <gmock/gmock.h>

#include <functional>

#include "tests/level6/Level6Play.h"

namespace level6test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Level6, EachButtonIsLiveOnlyInItsMomentAndEachStepRunsOnce) {
    struct Moment {
        const char* what;
        std::function<void()> reach;  // from the moment before
        bool btn1, btn, btn2;         // which buttons are live then
    };
    // clang-format off
    const Moment moments[] = {
        // what                reach                                                   btn1   btn    btn2
        {"panel sliding in",   [&] { h.stepSeconds(1.8); },                            true,  false, false},
        {"panel in place",     [&] { h.stepSeconds(1.3); },                            true,  false, false},
        {"truck driving in",   [&] { tapAndSettle("btn1"); },                          false, false, false},
        {"truck at the form",  [&] { ASSERT_TRUE(runUntilCalled("step2")); },          false, true,  false},
        {"cement pouring",     [&] { tapAndSettle("btn"); },                           false, false, false},
        {"layer growing",      [&] { ASSERT_TRUE(runUntilCalled("step3")); },          false, false, false},
        {"form full",          [&] { ASSERT_TRUE(runUntilCalled("step4")); },          false, false, true},
        {"truck driving off",  [&] { tapAndSettle("btn2"); },                          false, false, false},
    };
    // clang-format on
    for (const Moment& m : moments) {
        m.reach();
        EXPECT_EQ(buttonOn("btn1"), m.btn1) << m.what;
        EXPECT_EQ(buttonOn("btn"), m.btn) << m.what;
        EXPECT_EQ(buttonOn("btn2"), m.btn2) << m.what;
        // A tap on a button that is off calls nothing and makes no click.
        for (auto [button, live] : {std::pair{"btn1", m.btn1}, {"btn", m.btn}, {"btn2", m.btn2}}) {
            if (live) continue;
            const int calls = callsOf(button), clicks = gametest::count(h.played(), "click");
            tapAndSettle(button);
            EXPECT_EQ(callsOf(button), calls) << m.what << ": the dead \"" << button << "\" called its step";
            EXPECT_EQ(gametest::count(h.played(), "click"), clicks) << m.what << ": the dead \"" << button << "\"";
        }
    }
    ASSERT_TRUE(runUntilCalled("next"));
    EXPECT_EQ(steps(), Lines({"btn1", "step2", "btn", "step3", "step4", "btn2", "next22", "next"}));
    EXPECT_EQ(gametest::count(h.played(), "click"), 3);
    EXPECT_THAT(h.faults(), IsEmpty());
}

// "btn1" is live from the load: a tap while the panel is still sliding in
// calls the truck at once, and the panel arrives all the same.
TEST_F(Level6, ATapOnTheTruckButtonWhileThePanelSlidesInCallsTheTruckAtOnce) {
    h.stepSeconds(1.8);
    ASSERT_GT(pos("bar").x, 4.9f) << "the panel is still on its way";
    double called = tapUntilCalled("btn1", "btn1");
    h.stepSeconds(0.5);
    EXPECT_GT(pos("truck").x, -9.8f) << "the truck is on its way";
    EXPECT_GT(pos("bar").x, 4.12f);
    h.stepSeconds(kPanelIn - now() + 0.1);
    expectAt("bar", 4.12f, 0.91f, 1e-4f);
    EXPECT_NEAR(runToNextCall("step2") - called, kTruckDrive, 0.02);
    EXPECT_TRUE(buttonOn("btn"));
}

// Pressed, a pulsing button stays at the size its pulse had reached; the
// pulse is paused, not stopped, and nothing resumes it.
TEST_F(Level6, ThePulsesOfTheTruckButtonsStopWhereTheyStandWhenPressed) {
    h.stepSeconds(kPanelIn + 0.2);
    EXPECT_THAT(tweenEvents("btn1", "scale"), ElementsAre("start")) << "\"btn1\" pulses from the load";
    EXPECT_THAT(tweenEvents("btn2", "scale"), IsEmpty()) << "\"btn2\" rests until its moment";
    tapAndSettle("btn1");
    const float btn1 = scale("btn1");
    EXPECT_GT(btn1, 1.0f) << "caught mid-swell";
    EXPECT_THAT(tweenEvents("btn1", "scale"), ElementsAre("start", "pause"));

    ASSERT_TRUE(runUntilCalled("step2"));
    mix();
    EXPECT_THAT(tweenEvents("btn2", "scale"), ElementsAre("start"));
    h.stepSeconds(0.25);
    tapAndSettle("btn2");
    const float btn2 = scale("btn2");
    EXPECT_GT(btn2, 1.0f) << "caught mid-swell";
    EXPECT_THAT(tweenEvents("btn2", "scale"), ElementsAre("start", "pause"));

    ASSERT_TRUE(runUntilCalled("next"));
    h.stepSeconds(1);
    EXPECT_FLOAT_EQ(scale("btn1"), btn1);
    EXPECT_FLOAT_EQ(scale("btn2"), btn2);
    EXPECT_THAT(tweenEvents("btn1", "scale"), ElementsAre("start", "pause"));
    EXPECT_THAT(tweenEvents("btn2", "scale"), ElementsAre("start", "pause"));
}

}  // namespace
}  // namespace level6test
