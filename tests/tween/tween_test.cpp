/*
 * Drives the tween service through a real world: a test requests tweens, steps the world frame by
 * frame, and reads back the object's transform, the game times recorded by the probe and the trace
 * of tween events. Linear curves are used where a value half-way is worked out by hand. Tests that
 * run several cases in one world reset the object, and stop a tween that is still running, before
 * the next case. Values at the end of a tween are often compared exactly, those on the way within
 * a tolerance.
 */
#include <gmock/gmock.h>

#include "TweenFixture.h"

using eng::Ease;
using eng::LoopType;
using eng::TweenArgs;
using eng::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Angles compared round the circle: 359.9999 is 0.
::testing::AssertionResult sameAngle(float a, float b, float tol = 1e-3f) {
    // Adding 540, which is 360 + 180, keeps fmod's argument positive for angles in [0, 360), and
    // the result lies in [-180, 180). For 359.9999 against 0: 899.9999 leaves 179.9999, so d is
    // -0.0001.
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    if (std::fabs(d) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << b << " degrees";
}

// Adds the object that gets tweened. GoogleTest builds a new fixture for each test, so the truck
// starts out fresh in its own world.
class Move : public TweenFixture {
protected:
    eng::Object& truck = w.create("truck");
};

}  // namespace

TEST_F(Move, ReachesItsEndExactlyOnTheLastFrameAndKeepsAxesNotNamed) {
    truck.setPosition({0, 0, 5});
    tweens.move(truck, {"x", 3.92, "y", -1.63, "time", 1, "easetype", "linear"});
    seconds(0.5);
    EXPECT_TRUE(near(truck.position(), {1.96f, -0.815f, 5}));
    seconds(0.5);
    // Exact on purpose: the last frame has to give the requested values themselves, not a sum of
    // steps that comes close.
    EXPECT_EQ(truck.position(), Vec3(3.92f, -1.63f, 5));
    EXPECT_EQ(tweens.count(), 0u);
}

// The default curve at half time is 1 - 2^-5 = 0.96875, so x is 1.9375 there.
TEST_F(Move, WithoutTimeOrEaseLastsOneSecondOnEaseOutExponential) {
    tweens.move(truck, {"x", 2, "oncomplete", "done", "oncompletetarget", script});
    seconds(0.5);
    EXPECT_NEAR(truck.position().x, 2 * 0.96875f, 1e-4f);
    seconds(0.5);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_NEAR(probe.calls[0], 1.0, 1e-4);
}

TEST_F(Move, DurationComesFromSpeedWhenGivenElseTimeElseOneSecond) {
    struct Case {
        const char* what;
        TweenArgs args;
        double seconds;
    };
    // Speed is turned into a duration by the distance: 3 / 1.5 = 2 seconds, and 3 / 6 = 0.5 even
    // though time says 10. With x 3 and y 4 the distance is 5, so speed 5 takes one second.
    const Case cases[] = {
        {"default", {"x", 3}, 1.0},
        {"time", {"x", 3, "time", 2}, 2.0},
        {"speed", {"x", 3, "speed", 1.5}, 2.0},
        {"speed wins over time", {"x", 3, "time", 10, "speed", 6}, 0.5},
        {"speed over the straight-line distance", {"x", 3, "y", 4, "speed", 5}, 1.0},
        {"keys in any case", {"x", 3, "TIME", 0.5}, 0.5},
    };
    for (const Case& c : cases) {
        truck.setPosition({0, 0, 0});
        // The probe and the clock are shared by all cases, so the calls are cleared here and the
        // completion time is measured from startedAt.
        probe.calls.clear();
        TweenArgs args = c.args;
        args.add("oncomplete", "done");
        args.add("oncompletetarget", script);
        double startedAt = w.time().time;
        tweens.move(truck, args);
        // The extra half second lets a completion that comes somewhat late still be recorded, so
        // that the failure shows its time.
        seconds(c.seconds + 0.5);
        ASSERT_EQ(probe.calls.size(), 1u) << c.what;
        EXPECT_NEAR(probe.calls[0] - startedAt, c.seconds, 1e-4) << c.what;
    }
}

// Each request describes the same one-second move, the second by naming the time and the others by
// default. Half-way the bounce curve stands at 0.765625, which puts x at 1.53125 and z at 3.0625.
TEST_F(Move, KeysAreMatchedWithoutCaseAndCurvesGivenByValueNameOrIndex) {
    // clang-format off
    const TweenArgs requests[] = {
        {"x", 2, "z", 4, "easetype", "easeOutBounce"},
        {"X", 2.0, "Z", 4.0f, "easeType", "easeOutBounce", "Time", 1},
        {"x", 2, "z", 4, "EASETYPE", Ease::OutBounce},
        {"x", 2, "z", 4, "easetype", 24},
        {"x", 2, "z", 4, "easetype", "EASEOUTBOUNCE"},
    };
    // clang-format on
    for (const TweenArgs& r : requests) {
        truck.setPosition({0, 0, 0});
        tweens.move(truck, r);
        seconds(0.5);
        EXPECT_TRUE(near(truck.position(), {2 * 0.765625f, 0, 4 * 0.765625f}));
        // The tween is only half done; left running, it could swallow the next request as a
        // duplicate or carry its progress into it.
        tweens.stop(truck);
    }
}

// The x of 9 is there to lose against the 1 in the vector.
TEST_F(Move, PositionGivesAllThreeAxesAndTheAxesAreThenNotRead) {
    tweens.move(truck, {"x", 9, "position", Vec3(1, 2, 3), "time", 0.5});
    seconds(0.5);
    EXPECT_EQ(truck.position(), Vec3(1, 2, 3));
}

// The hook starts at world x 10 + 2 * 1 = 12 and has to reach world x 0, which is local x (0 - 10)
// / 2 = -5. Writing the target as a local position would leave it at world x 10.
TEST_F(Move, SetsTheWorldPositionOfAChild) {
    eng::Object& crane = w.create("crane");
    crane.setPosition({10, 0, 0});
    crane.setLocalScale({2, 2, 1});
    eng::Object& hook = w.create("hook", &crane);
    hook.setLocalPosition({1, 0, 0});
    tweens.move(hook, {"x", 0, "time", 0.5});
    seconds(0.5);
    EXPECT_TRUE(near(hook.position(), {0, 0, 0}));
}

// Values of unknown keys are not type-checked either: a number and a string both pass.
TEST_F(Move, UnknownKeysAreIgnored) {
    tweens.move(truck, {"x", 1, "time", 0.5, "orienttopath", 1, "colour", "red"});
    seconds(0.5);
    EXPECT_EQ(truck.position().x, 1);
}

// ---- rotation ------------------------------------------------------------

TEST_F(Move, RotationTakesTheShorterWayOncePerAxis) {
    struct Case {
        float from, request;
        float atEighth, atHalf;  // world z angle, in [0, 360)
    };
    // A difference of more than 180 degrees is corrected by 360 once, not until it is the
    // shortest: 1080 becomes 720, and 360 becomes 0. From 350 to 10 the difference of -340 becomes
    // 20, so the turn ends at 370.
    const Case cases[] = {
        // clang-format off
        {0, 1080, 90, 0},      // turns to 720: twice round
        {0, -1080, 270, 0},    // to -720
        {0, 360, 0, 0},        // does not turn
        {0, -10, 358.75f, 355},
        {350, 10, 352.5f, 0},  // on through 360 to 370
        {10, 350, 7.5f, 0},    // back through 0 to -10
    };
    // clang-format on
    for (const Case& c : cases) {
        truck.setEulerAngles({0, 0, c.from});
        tweens.rotate(truck, {"z", c.request, "time", 0.8, "easetype", "linear"});
        // The 0.8 seconds are 48 frames, so 6 frames are an eighth of the run and 18 more make
        // half. From 0 to -10 that is -1.25 and then -5, read back as 358.75 and 355.
        frames(6);
        EXPECT_TRUE(sameAngle(truck.eulerAngles().z, c.atEighth)) << c.from << " -> " << c.request;
        frames(18);
        EXPECT_TRUE(sameAngle(truck.eulerAngles().z, c.atHalf)) << c.from << " -> " << c.request;
        tweens.stop(truck);
    }
}

// 90 degrees at 45 per second take 2 seconds.
TEST_F(Move, RotationSpeedIsInDegreesPerSecond) {
    tweens.rotate(truck,
                  {"z", 90, "speed", 45, "easetype", "linear", "oncomplete", "done", "oncompletetarget", script});
    seconds(1);
    EXPECT_TRUE(sameAngle(truck.eulerAngles().z, 45));
    seconds(1);
    EXPECT_TRUE(sameAngle(truck.eulerAngles().z, 90));
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_NEAR(probe.calls[0], 2.0, 1e-4);
}

// An object has one slot per kind of tween, so these three neither replace nor wait for each
// other. The z scale is not named and stays 1.
TEST_F(Move, MoveScaleAndRotateOfOneObjectRunSideBySide) {
    tweens.move(truck, {"y", 2, "time", 1});
    tweens.scale(truck, {"x", 2, "y", 2, "time", 1});
    tweens.rotate(truck, {"z", 30, "time", 1});
    EXPECT_EQ(tweens.count(), 3u);
    seconds(1);
    EXPECT_EQ(truck.position(), Vec3(0, 2, 0));
    EXPECT_EQ(truck.localScale(), Vec3(2, 2, 1));
    EXPECT_TRUE(sameAngle(truck.eulerAngles().z, 30));
}

// ---- one tween per kind --------------------------------------------------

TEST_F(Move, ANewMoveReplacesTheRunningOneAndItsCompletionNeverRuns) {
    tweens.move(truck, {"x", 10, "time", 1, "oncomplete", "done", "oncompletetarget", script});
    seconds(0.5);
    // The new move starts from here, at about 9.6875, and not from the old start or the old end.
    // Half-way to -2 it is then at about 3.84.
    float reached = truck.position().x;
    tweens.move(truck, {"x", -2, "time", 1, "easetype", "linear", "oncomplete", "other", "oncompletetarget", script});
    seconds(0.5);
    EXPECT_NEAR(truck.position().x, reached + (-2 - reached) * 0.5f, 1e-4f);
    seconds(1);
    EXPECT_EQ(truck.position().x, -2);
    EXPECT_THAT(probe.calls, IsEmpty());
    EXPECT_EQ(probe.others, 1);
    // The old tween ends with "replace" in place of "complete", reported before the new one
    // starts.
    EXPECT_THAT(tweenTrace(),
                ElementsAre("truck move start", "truck move replace", "truck move start", "truck move complete"));
}

TEST_F(Move, AnIdenticalRequestIsDroppedAndTheRunningOneKeepsItsProgress) {
    const TweenArgs request{"x", 4, "time", 1, "easetype", "linear", "oncomplete", "done", "oncompletetarget", script};
    tweens.move(truck, request);
    seconds(0.5);
    // Were this to restart the move, it would run from 2 to 4 over a new second, and half a second
    // later x would be 3 with no completion yet.
    tweens.move(truck, request);
    EXPECT_NEAR(truck.position().x, 2, 1e-4f);
    seconds(0.5);
    EXPECT_EQ(truck.position().x, 4);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_NEAR(probe.calls[0], 1.0, 1e-4);
    EXPECT_THAT(tweenTrace(), ElementsAre("truck move start", "truck move complete"));
}

// A step that starts the same move again from its completion is a new
// request, not a duplicate of the one that just ended.
TEST_F(Move, ACompletionMayStartTheSameRequestAgain) {
    const TweenArgs request{"x",   1, "time", 0.5, "easetype", "linear", "oncomplete", "done", "oncompletetarget",
                            script};
    // The ended tween must no longer count as running when done is called, or this request would
    // be dropped as its duplicate. From the second run on the truck already stands at 1, yet the
    // run still takes its 0.5 seconds.
    probe.onDone = [&] { tweens.move(truck, request); };
    tweens.move(truck, request);
    seconds(1.5);
    ASSERT_EQ(probe.calls.size(), 3u);
    EXPECT_NEAR(probe.calls[1], 1.0, 1e-4);
    EXPECT_NEAR(probe.calls[2], 1.5, 1e-4);
}

// Completions that start many tweens grow the service's storage while it is
// walking it; the looping tween that called them, and the call by name that
// goes on to the script's second behaviour, must go on unharmed.
TEST_F(Move, ALoopingTweenSurvivesCompletionsThatStartManyTweens) {
    Probe& second = script.add<Probe>();
    probe.onDone = [&] {
        // Each chip is a new object, so its move replaces nothing and the tweens really pile up:
        // 100 for each call of done.
        for (int i = 0; i < 100; ++i) tweens.move(w.create("chip"), {"y", 1, "time", 0.1});
    };
    tweens.move(truck, {"x", 1, "time", 0.5, "easetype", "linear", "looptype", "pingPong", "oncomplete", "done",
                        "oncompletetarget", script});
    // Legs end at 0.5 and 1.0 seconds, giving two calls; the remaining 0.25 is half of the third
    // leg, so x is 0.5.
    seconds(1.25);
    EXPECT_EQ(probe.calls.size(), 2u);
    EXPECT_EQ(second.calls.size(), 2u);
    EXPECT_NEAR(truck.position().x, 0.5f, 1e-4f);
}

// The elastic curve at half time is 1.015625, so the scale stops at 1 + 0.1 * 1.015625 =
// 1.1015625. The second pulse takes that as its start value, and its return leg leads back there
// and not to 1.
TEST_F(Move, AStoppedPulseStartedAgainSwellsFromWhereItStopped) {
    const TweenArgs pulse{"x", 1.1, "y", 1.1, "time", 0.5, "easetype", "easeOutElastic", "looptype", "pingPong"};
    tweens.scale(truck, pulse);
    seconds(0.25);
    tweens.stop(truck);
    Vec3 stoppedAt = truck.localScale();
    EXPECT_NEAR(stoppedAt.x, 1.1015625f, 1e-4f);  // an elastic overshoot half-way
    tweens.scale(truck, pulse);
    seconds(0.5);
    EXPECT_TRUE(near(truck.localScale(), {1.1f, 1.1f, 1}));
    seconds(0.5);
    EXPECT_TRUE(near(truck.localScale(), stoppedAt));
}

// ---- completion ----------------------------------------------------------

TEST_F(Move, AnEmptyOrUnknownCompletionCallsNothingAndReportsNothing) {
    for (const char* method : {"", "nosuch"}) {
        // The trace is compared whole, so the events of the previous pass have to go first.
        events.clear();
        tweens.move(truck, {"x", 1, "time", 0.5, "oncomplete", method, "oncompletetarget", script});
        seconds(1);
        // A missing method is no fault: the tween completes as usual and the world reports
        // nothing.
        EXPECT_THAT(otherEvents(), IsEmpty()) << '"' << method << '"';
        EXPECT_THAT(tweenTrace(), ElementsAre("truck move start", "truck move complete"));
    }
    EXPECT_THAT(probe.calls, IsEmpty());
}

// With a method but no target, the name is looked up on the truck alone; the probe on the script
// hears nothing.
TEST_F(Move, CompletionRunsOnTheTweenedObjectWhenNoTargetIsGiven) {
    Probe& own = truck.add<Probe>();
    tweens.move(truck, {"x", 1, "time", 0.5, "oncomplete", "done"});
    seconds(0.5);
    EXPECT_EQ(own.calls.size(), 1u);
    EXPECT_THAT(probe.calls, IsEmpty());
}

TEST_F(Move, PingPongCompletesEveryLegAndCarriesLeftoverTime) {
    tweens.move(truck, {"x", 1, "time", 0.25, "easetype", "linear", "looptype", "pingPong", "oncomplete", "done",
                        "oncompletetarget", script});
    // 0.1 s frames against 0.25 s legs: the third frame ends the first leg
    // 0.05 s early, and that time is already on the way back.
    const float x[] = {0.4f, 0.8f, 1, 0.4f, 0, 0.4f};
    // Frame 3 still shows the end value 1, although its leftover 0.05 seconds are kept. Frame 4 is
    // therefore 0.15 seconds into the way back: 1 - 0.15 / 0.25 = 0.4. Frame 5 ends that leg
    // exactly, at 0.
    const size_t legs[] = {0, 0, 1, 1, 2, 2};
    for (int f = 0; f < 6; ++f) {
        w.step(0.1f);
        EXPECT_NEAR(truck.position().x, x[f], 1e-4f) << "frame " << f + 1;
        EXPECT_EQ(probe.calls.size(), legs[f]) << "frame " << f + 1;
    }
}

TEST_F(Move, LoopJumpsBackToTheStartEveryCycle) {
    tweens.move(truck, {"x", 1, "easetype", "linear", "looptype", LoopType::Loop, "oncomplete", "done",
                        "oncompletetarget", script});
    seconds(1);
    // The frame that ends a cycle shows the end value; the jump back is seen in the frames after
    // it. At 1.25 seconds x is 0.25, where a ping-pong would be at 0.75.
    EXPECT_EQ(truck.position().x, 1);
    seconds(0.25);
    EXPECT_NEAR(truck.position().x, 0.25f, 1e-4f);
    seconds(0.75);
    EXPECT_EQ(probe.calls.size(), 2u);
}

TEST_F(Move, LoopTypeMayBeNamedInAnyCase) {
    for (TweenArgs loop : {TweenArgs{"looptype", LoopType::PingPong}, TweenArgs{"loopType", "pingPong"},
                           TweenArgs{"LOOPTYPE", "PINGPONG"}}) {
        truck.setPosition({0, 0, 0});
        loop.add("x", 1);
        loop.add("easetype", "linear");
        tweens.move(truck, loop);
        // Legs last the default one second, so this is half-way back; a tween that did not repeat
        // would stand at 1.
        seconds(1.5);
        EXPECT_NEAR(truck.position().x, 0.5f, 1e-4f);
        // A looping tween has no end of its own and would go on moving the truck in the next pass.
        tweens.stop(truck);
    }
}

// ---- delay ---------------------------------------------------------------

TEST_F(Move, StartValuesAreTakenWhenTheDelayIsOver) {
    tweens.move(truck, {"x", 1, "time", 1, "delay", 0.5, "easetype", "linear", "oncomplete", "done", "oncompletetarget",
                        script});
    seconds(0.25);
    EXPECT_EQ(truck.position().x, 0);
    // Moving the truck during the delay shows when the start value is read: the move runs from 5
    // to 1 and is at 3 half-way, where a start taken at the request would give 0.5.
    truck.setPosition({5, 0, 0});
    seconds(0.25);
    EXPECT_NEAR(truck.position().x, 5, 1e-4f);
    seconds(0.5);
    EXPECT_NEAR(truck.position().x, 3, 1e-4f);
    seconds(0.5);
    ASSERT_EQ(probe.calls.size(), 1u);
    // The delay of 0.5 adds to the duration of 1.
    EXPECT_NEAR(probe.calls[0], 1.5, 1e-4);
}

TEST_F(Move, TheFrameThatEndsTheDelayMovesOnByWhatIsLeftOfIt) {
    tweens.move(truck, {"x", 1, "time", 1, "delay", 0.3, "easetype", "linear"});
    w.step(0.2f);
    EXPECT_EQ(truck.position().x, 0);
    // Of the 0.4 seconds now passed, 0.3 were delay, so the move is already 0.1 seconds along.
    w.step(0.2f);
    EXPECT_NEAR(truck.position().x, 0.1f, 1e-4f);
}

// ---- pause, resume, stop, and objects that go away -----------------------

TEST_F(Move, PauseFreezesAllTweensOfTheObjectButNotOfItsChildrenAndResumeGoesOn) {
    // The tyre is a child of the truck, and its tween has to finish while the truck's are paused.
    eng::Object& tyre = w.create("tyre", &truck);
    tweens.move(truck, {"x", 1, "easetype", "linear", "oncomplete", "done", "oncompletetarget", script});
    tweens.scale(truck, {"x", 2, "easetype", "linear"});
    tweens.rotate(tyre, {"z", 90, "easetype", "linear"});
    seconds(0.5);
    tweens.pause(truck);
    seconds(1);
    EXPECT_NEAR(truck.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(truck.localScale().x, 1.5f, 1e-4f);
    EXPECT_TRUE(sameAngle(tyre.eulerAngles().z, 90));
    // A paused tween still counts as tweening.
    EXPECT_TRUE(tweens.isTweening(truck));
    tweens.resume(truck);
    seconds(0.5);
    EXPECT_EQ(truck.position().x, 1);
    ASSERT_EQ(probe.calls.size(), 1u);
    // Half a second before the pause, one second paused and half a second after it make 2.0.
    EXPECT_NEAR(probe.calls[0], 2.0, 1e-4);
    EXPECT_THAT(tweenTrace(),
                ElementsAre("truck move start", "truck scale start", "tyre rotate start", "truck move pause",
                            "truck scale pause", "tyre rotate complete", "truck move resume", "truck scale resume",
                            "truck move complete", "truck scale complete"));
}

TEST_F(Move, StopDiscardsTheTweensWithoutCompletion) {
    eng::Object& tyre = w.create("tyre", &truck);
    tweens.move(truck, {"x", 1, "oncomplete", "done", "oncompletetarget", script});
    // Stop takes every kind of tween on the object, the shake included.
    tweens.shake(truck, {"amount", Vec3(0.1f, 0.1f, 0)});
    tweens.rotate(tyre, {"z", 90});
    seconds(0.5);
    Vec3 stoppedAt = truck.position();
    tweens.stop(truck);
    EXPECT_FALSE(tweens.isTweening(truck));
    EXPECT_TRUE(tweens.isTweening(tyre));
    seconds(1);
    // The truck stays where it was stopped: neither the end of the move nor the shake's home
    // position is applied.
    EXPECT_EQ(truck.position(), stoppedAt);
    EXPECT_THAT(probe.calls, IsEmpty());
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Move, TweensOfAnInactiveObjectWaitUntilItIsActiveAgain) {
    tweens.move(truck, {"x", 1, "easetype", "linear"});
    seconds(0.5);
    truck.setActive(false);
    seconds(1);
    EXPECT_NEAR(truck.position().x, 0.5f, 1e-4f);
    truck.setActive(true);
    // The inactive second does not count: 0.5 + 0.25 gives 0.75, where a clock running on would
    // have ended the move at 1.
    seconds(0.25);
    EXPECT_NEAR(truck.position().x, 0.75f, 1e-4f);
}

TEST_F(Move, ATweenWhoseObjectIsDestroyedEndsQuietly) {
    tweens.move(truck, {"x", 1, "oncomplete", "done", "oncompletetarget", script});
    seconds(0.5);
    truck.destroy();
    // One step gives the service the chance to drop the tween before the count is read.
    frames(1);
    EXPECT_EQ(tweens.count(), 0u);
    // The freed place may go to a new object; its tweens are its own.
    eng::Object& other = w.create("other");
    tweens.move(other, {"y", 1, "time", 0.5});
    seconds(1);
    EXPECT_EQ(other.position().y, 1);
    EXPECT_THAT(probe.calls, IsEmpty());
    EXPECT_THAT(otherEvents(), IsEmpty());
}

TEST_F(Move, ACompletionTargetThatIsGoneIsSkipped) {
    eng::Object& other = w.create("other");
    other.add<Probe>();
    tweens.move(truck, {"x", 1, "time", 0.5, "oncomplete", "done", "oncompletetarget", other});
    // Only the completion is lost with its target; the move itself still runs to its end, without
    // a fault event.
    other.destroy();
    seconds(1);
    EXPECT_EQ(truck.position().x, 1);
    EXPECT_THAT(otherEvents(), IsEmpty());
}

// ---- shake ---------------------------------------------------------------

TEST_F(Move, ShakeKicksByTheFullAmountThenDiesDownToTheStartPosition) {
    const Vec3 home{1, 2, 3}, amount{0.5f, 0.2f, 0};
    truck.setPosition(home);
    tweens.shake(truck, {"amount", amount, "time", 1, "oncomplete", "done", "oncompletetarget", script});
    frames(1);
    // The first frame is not yet damped: the offset is the whole amount, which puts the truck at
    // (1.5, 2.2, 3).
    EXPECT_TRUE(near(truck.position(), home + amount));
    bool moved = false;
    // Frames 2 to 59 are bounded here; frame 1 is checked above, and frame 60 ends the shake.
    for (int f = 2; f < 60; ++f) {
        frames(1);
        Vec3 off = truck.position() - home;
        // The bound falls linearly to zero, with a little slack for rounding: at frame 30 about
        // half the amount is left, so x may be off by 0.25.
        float reach = 1 - static_cast<float>(f) / 60 + 1e-4f;
        EXPECT_LE(std::fabs(off.x), amount.x * reach) << "frame " << f;
        EXPECT_LE(std::fabs(off.y), amount.y * reach) << "frame " << f;
        EXPECT_EQ(off.z, 0) << "frame " << f;
        moved = moved || off.x != 0;
    }
    // Without this, a truck that sat still after the first frame would pass every bound above.
    EXPECT_TRUE(moved);
    frames(1);
    EXPECT_EQ(truck.position(), home);
    EXPECT_EQ(probe.calls.size(), 1u);
}

// The x and y keys stand in for the amount vector, and z, not being named, does not shake.
TEST_F(Move, ShakeAmplitudeMayBeGivenPerAxis) {
    tweens.shake(truck, {"x", 0.5, "y", 0.2, "time", 1});
    frames(1);
    EXPECT_TRUE(near(truck.position(), {0.5f, 0.2f, 0}));
    seconds(1);
    EXPECT_EQ(truck.position(), Vec3(0, 0, 0));
}
