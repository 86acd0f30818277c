/*
 * Checks that tween requests are refused or read correctly in both forms they can take: an
 * alternating list of keys and values, and a TweenPlan filled in directly. Refusals are turned
 * into text by one helper and compared with the expected message, then the service's tween count
 * and the event trace show that nothing was started. Other tests step the world to see what a bad
 * request does to a running tween or to the step that made it, or compare the parsed plans
 * directly.
 */
#include <gmock/gmock.h>

#include <limits>

#include "TweenFixture.h"

using eng::TweenArgs;

namespace {

class Request : public TweenFixture {
protected:
    eng::Object& truck = w.create("truck");
};

// Only eng::Fault is turned into text; an exception of another type escapes and fails the test. A
// call that goes through gives "no fault", which matches none of the expected messages, so a
// missing refusal shows up as a plain mismatch.
std::string faultOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const eng::Fault& e) {
        return e.what();
    }
    return "no fault";
}

}  // namespace

TEST_F(Request, AMalformedMoveFaultsNamingObjectKindAndKey) {
    struct Case {
        TweenArgs args;
        const char* message;
    };
    // The message quotes a key as the request spells it, so the easetype and easeType rows expect
    // different spellings. Entries count from 1: {3, "x"} has an even length, so it gets past the
    // odd-number check and its 3 is reported as entry 1.
    const Case cases[] = {
        {{"x", 1, "time"}, "the request has an odd number of entries (3); it alternates keys and values"},
        {{3, "x"}, "entry 1 should be a key (a string), got a number"},
        {{"time", "soon"}, "\"time\" expects a number, got a string"},
        {{"x", eng::Vec3(1, 2, 3)}, "\"x\" expects a number, got a vector"},
        {{"position", 1}, "\"position\" expects a vector, got a number"},
        {{"easetype", "easeOutBounc"}, "\"easetype\" has no curve named \"easeOutBounc\""},
        {{"easeType", 40}, "\"easeType\" expects a curve index from 0 to 32, got 40"},
        {{"easetype", 2.5}, "\"easetype\" expects a curve index from 0 to 32, got 2.5"},
        {{"looptype", "bounce"}, "\"looptype\" expects \"none\", \"loop\" or \"pingPong\", got \"bounce\""},
        {{"looptype", eng::Ease::Linear}, "\"looptype\" expects a loop type, got an ease curve"},
        {{"oncomplete", 3}, "\"oncomplete\" expects a method name (a string), got a number"},
        {{"onCompleteTarget", "scene1"}, "\"onCompleteTarget\" expects an object, got a string"},
        {{"oncompletetarget", static_cast<eng::Object*>(nullptr)}, "\"oncompletetarget\" expects an object, got none"},
        {{"speed", 0}, "\"speed\" must be above 0, got 0"},
        {{"time", -1}, "\"time\" cannot be negative, got -1"},
        {{"delay", -0.5}, "\"delay\" cannot be negative, got -0.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faultOf([&] { tweens.move(truck, c.args); }), std::string("tween move on \"truck\": ") + c.message);
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_THAT(tweenTrace(), ::testing::IsEmpty());
}

TEST_F(Request, TheFaultNamesTheKindOfTween) {
    EXPECT_EQ(faultOf([&] {
                  tweens.rotate(truck, {"z", "up"});
              }),
              "tween rotate on \"truck\": \"z\" expects a number, got a string");
    EXPECT_EQ(faultOf([&] {
                  tweens.shake(truck, {"amount", 0.1});
              }),
              "tween shake on \"truck\": \"amount\" expects a vector, got a number");
}

TEST_F(Request, AMalformedRequestLeavesTheRunningTweenAlone) {
    tweens.move(truck, {"x", 1, "time", 1, "oncomplete", "done", "oncompletetarget", script});
    seconds(0.5);
    // Half of the first move has run by now, 30 of its 60 frames. Had the bad request replaced or
    // stopped it, the move would not end at x = 1 with done called once.
    EXPECT_NE(faultOf([&] { tweens.move(truck, {"x", 5, "time", "later"}); }), "no fault");
    seconds(0.5);
    EXPECT_EQ(truck.position().x, 1);
    EXPECT_EQ(probe.calls.size(), 1u);
}

// A step that makes a malformed request stops there; the world logs the
// fault and play goes on.
TEST_F(Request, AFaultInsideAStepIsLoggedByTheWorld) {
    // A lone key makes a request of odd length, so the fault is thrown from inside done while the
    // world is stepping. If the world let it out, seconds(1) below would throw and the test would
    // fail.
    probe.onDone = [&] { tweens.move(truck, {"x"}); };
    tweens.move(truck, {"x", 1, "time", 0.5, "oncomplete", "done", "oncompletetarget", script});
    seconds(1);
    bool logged = false;
    for (const auto& e : events)
        logged =
            logged || (e.type == eng::EventType::Fault && e.name.find("tween move on \"truck\"") != std::string::npos);
    EXPECT_TRUE(logged) << ::testing::PrintToString(otherEvents());
}

// The code writes plans; the notation reads into the very same plan, so a
// request means the same whichever way it is written.
TEST_F(Request, TheNotationReadsIntoThePlanTheCodeWrites) {
    using eng::TweenPlan;
    auto plan = [&](eng::TweenKind kind, const TweenArgs& args) {
        return eng::parseTweenRequest(kind, truck, args).plan;
    };
    EXPECT_EQ(plan(eng::TweenKind::Move, {"X", 1, "Time", 2, "EaseType", "linear", "looptype", "pingPong"}),
              (TweenPlan{.x = 1, .time = 2, .ease = eng::Ease::Linear, .loop = eng::LoopType::PingPong}));
    // The vector fills x, y and z and wins over the separate x, although that comes later in the
    // list: x is 1, not 9.
    EXPECT_EQ(plan(eng::TweenKind::Move, {"position", eng::Vec3(1, 2, 3), "x", 9}),
              (TweenPlan{.x = 1, .y = 2, .z = 3}));
    EXPECT_EQ(plan(eng::TweenKind::Rotate, {"z", 90, "speed", 45, "delay", 0.5}),
              (TweenPlan{.z = 90, .speed = 45, .delay = 0.5f}));
    EXPECT_EQ(plan(eng::TweenKind::Shake, {"amount", eng::Vec3(0.1f, 0.2f, 0), "speed", 3, "tiem", 4}),
              (TweenPlan{.x = 0.1f, .y = 0.2f, .z = 0}))
        << "a shake reads no speed; unknown keys are passed over";
    EXPECT_EQ(plan(eng::TweenKind::Move, {}), TweenPlan{}) << "1 s, ease-out exponential, no loop, every axis kept";
}

// A plan is checked as the notation's values are, with the same words.
TEST_F(Request, APlanOutOfRangeFaultsNamingObjectKindAndField) {
    using eng::TweenPlan;
    struct Case {
        eng::TweenKind kind;
        TweenPlan plan;
        const char* message;
    };
    // These rows hold the whole message because the kind varies too. A plan is stricter about a
    // shake's speed than the key list, which passes it over: here it faults.
    const Case cases[] = {
        {eng::TweenKind::Move, {.time = -1}, "tween move on \"truck\": \"time\" cannot be negative, got -1"},
        {eng::TweenKind::Scale, {.delay = -0.5f}, "tween scale on \"truck\": \"delay\" cannot be negative, got -0.5"},
        {eng::TweenKind::Rotate, {.z = 90, .speed = 0}, "tween rotate on \"truck\": \"speed\" must be above 0, got 0"},
        {eng::TweenKind::Move,
         {.y = std::numeric_limits<float>::infinity()},
         "tween move on \"truck\": \"y\" expects a finite number, got inf"},
        {eng::TweenKind::Shake,
         {.x = 0.1f, .speed = 2},
         "tween shake on \"truck\": \"speed\" is not read by a shake, which lasts its time"},
    };
    for (const Case& c : cases) EXPECT_EQ(faultOf([&] { tweens.request(c.kind, truck, c.plan); }), c.message);
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_THAT(tweenTrace(), ::testing::IsEmpty());
}
