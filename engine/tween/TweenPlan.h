#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/tween/TweenRequest.h"

namespace eng {

// A tween request as the code writes it, plain values the compiler checks
// (a misspelt field does not compile):
//
//   tweens.move(truck, {.x = 3.92f, .y = -1.63f, .time = 1, .ease = Ease::OutBounce});
//
// The end value per axis (move: world position, scale: local scale, rotate:
// world angles in degrees) or, for a shake, its amplitude; an axis not given
// keeps its value (a shake does not move along it). Two equal plans are the
// same request: a running tween drops an identical one.
struct TweenPlan {
    std::optional<float> x, y, z;
    float time = 1;              // seconds; unused when a speed is given
    std::optional<float> speed;  // units (scale, degrees) per second: the time is the distance over it
    float delay = 0;             // seconds before it starts
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;

    bool has(int axis) const { return axis == 0 ? x.has_value() : axis == 1 ? y.has_value() : z.has_value(); }
    float axis(int axis) const { return (axis == 0 ? x : axis == 1 ? y : z).value_or(0); }
    friend bool operator==(const TweenPlan&, const TweenPlan&) = default;
};

// What a tween calls when it completes: a method by name on an object (the
// tweened object when none is given); an empty name calls nothing.
struct TweenCompletion {
    std::string method;
    std::optional<ObjectId> target;
    friend bool operator==(const TweenCompletion&, const TweenCompletion&) = default;
};

// A request as the tween service keeps it.
struct TweenOrder {
    TweenPlan plan;
    TweenCompletion then;
    friend bool operator==(const TweenOrder&, const TweenOrder&) = default;
};

// A plan that makes no sense (a number that is not finite, a negative time
// or delay, a speed not above 0, a shake with a speed) raises a Fault naming
// the object, the kind and the field: "tween move on "truck": "time" cannot
// be negative, got -1".
void checkTweenPlan(TweenKind kind, const Object& target, const TweenPlan& plan);

// Reads a request in the key/value notation for `kind` on `target`. A
// malformed one (odd length, a key that is not a string, a value of the wrong
// type or out of range, an unknown curve or loop name) raises a Fault naming
// the object, the kind and the key. Keys are matched without regard to case;
// unknown keys are ignored.
TweenOrder parseTweenRequest(TweenKind kind, const Object& target, const TweenArgs& args);

std::string_view tweenKindName(TweenKind kind);

}  // namespace eng
