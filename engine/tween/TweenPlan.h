#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/tween/TweenRequest.h"

namespace eng {

// A tween request read once, when it is made: plain values, no keys left.
// Two requests with equal specs are the same request (a running tween drops
// an identical one).
struct TweenPlan {
    // End value per axis (move, scale, rotate) or the amplitude (shake);
    // only the axes in axisMask (bit 0 x, 1 y, 2 z) were given.
    Vec3 axes;
    uint8_t axisMask = 0;
    float time = 1;   // seconds
    float speed = 0;  // units or degrees per second; 0 when not given
    float delay = 0;  // seconds
    Ease ease = Ease::OutExpo;
    LoopType loop = LoopType::None;
    std::string onComplete;                    // empty: calls nothing
    std::optional<ObjectId> completionTarget;  // none: the tweened object

    bool has(int axis) const { return (axisMask >> axis) & 1; }
    friend bool operator==(const TweenPlan&, const TweenPlan&) = default;
};

// Reads a request for `kind` on `target`. A malformed one (odd length, a key
// that is not a string, a value of the wrong type or out of range, an unknown
// curve or loop name) raises a Fault naming the object, the kind and the key.
// Keys are matched without regard to case; unknown keys are ignored.
TweenPlan parseTweenRequest(TweenKind kind, const Object& target, const TweenArgs& args);

std::string_view tweenKindName(TweenKind kind);

}  // namespace eng
