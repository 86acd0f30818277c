#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenRequest.h"

namespace game::level1 {

// The level's moves: one second, bouncing to rest at (x, y) (world units);
// `next` is called on the scene script when it lands (none when empty).
inline eng::TweenArgs bounceTo(float x, float y, const char* next = "") {
    eng::TweenArgs args{"x", x, "y", y, "time", 1, "easetype", eng::Ease::OutBounce};
    if (*next) args.add("oncomplete", next);
    return args;
}

// The level's swings: a linear turn to `z` degrees at `speed` degrees per
// second. The request carries a time of 1 s too, but the speed governs, so a
// turn to the angle the object already has completes at once.
inline eng::TweenArgs turnTo(float z, float speed, const char* next) {
    return {"z", z, "speed", speed, "time", 1, "easetype", eng::Ease::Linear, "oncomplete", next};
}

}  // namespace game::level1
