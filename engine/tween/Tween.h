#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenPlan.h"

namespace eng {

// One running tween, kept small: the service walks thousands of these each
// frame. Everything else the request said stays in its TweenPlan.
struct Tween {
    enum Flag : uint8_t {
        Started = 1,  // the delay is over and the start values are taken
        Paused = 2,
        Backward = 4,  // a ping-pong on its way back to the start values
        Shaken = 8,    // a shake has given its first, full-amount kick
        Dead = 16,     // ended, stopped or replaced; removed after the frame
    };

    ObjectId object;
    TweenKind kind = TweenKind::Move;
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;
    uint8_t flags = 0;
    float duration = 0;  // seconds of one leg
    double elapsed = 0;  // seconds into the current leg; negative while the delay runs
    Vec3 from, to;       // a shake keeps its amplitude in `to`

    bool is(Flag f) const { return (flags & f) != 0; }
    void set(Flag f, bool on) { flags = on ? (flags | f) : (flags & ~f); }
};

// A tween for `plan`, waiting for its delay.
Tween makeTween(ObjectId object, TweenKind kind, const TweenPlan& plan);

// The end angle for a turn from `start` to `requested` degrees: the shorter
// way round, corrected once (1080 from 0 turns to 720, 360 does not turn).
float endAngle(float start, float requested);

// Takes the start values from the object and works out the end values and
// the duration (from the speed when one was given).
void startTween(Tween& t, const TweenPlan& plan, const Object& o);

// The value of a move, scale or rotate at `fraction` (0..1) of the current
// leg. Inline, curve and all: the service works it out for every running
// tween in every frame.
[[gnu::always_inline]] inline Vec3 tweenValue(const Tween& t, float fraction) {
    const float p = ease(t.ease, t.is(Tween::Backward) ? 1 - fraction : fraction);
    return t.from + (t.to - t.from) * p;
}

// Puts the object where the tween is at `fraction` (0..1) of the current leg.
void applyTween(Tween& t, Object& o, float fraction, Random& random);

// Puts the object exactly at the end of the leg that has just ended: the end
// values, the start values for a ping-pong coming back, the start position
// for a shake.
void settleTween(const Tween& t, Object& o, bool cameBack);

}  // namespace eng
