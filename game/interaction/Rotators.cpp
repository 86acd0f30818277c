/*
 * Each behaviour hands its object one linear, speed-driven tween at start-up and does nothing per
 * frame itself.
 */
#include "game/interaction/Rotators.h"

#include "engine/tween/Ease.h"

namespace game {

void LoopRotate::start() {
    object().rotateSelf({0, 0, 0});
    rotateTo(object(), {.z = -1080, .speed = 45, .ease = eng::Ease::Linear, .loop = eng::LoopType::Loop});
}

void Rotation::start() {
    object().rotateSelf({0, 0, 5});
    rotateTo(object(), {.z = -15000, .speed = 20, .ease = eng::Ease::Linear});
}

}  // namespace game
