/*
 * Loops an arrow between where it stands at start-up and a point 0.2 world units away.
 */
#include "game/interaction/HintArrowEffects.h"

#include "engine/tween/Ease.h"

namespace game {

namespace {
constexpr float kBob = 0.2f;  // world units

eng::TweenPlan bobTo(eng::Vec3 target) {
    return {.x = target.x,
            .y = target.y,
            .z = target.z,
            .time = 0.5,
            .ease = eng::Ease::OutSine,
            .loop = eng::LoopType::PingPong};
}
}  // namespace

void DownArrowEffect::start() {
    // Read at start-up, so the arrow must already be at its spot; from y 3 it bobs to 2.8, with z
    // set to 0.
    eng::Vec3 p = object().position();
    moveTo(object(), bobTo({p.x, p.y - kBob, 0}));
}

void LeftArrowEffect::start() {
    eng::Vec3 p = object().position();
    moveTo(object(), bobTo({p.x + kBob, p.y, 0}));
}

}  // namespace game
