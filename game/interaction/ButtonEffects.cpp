/*
 * Starts endless back-and-forth linear tweens on the component's own object.
 */
#include "game/interaction/ButtonEffects.h"

#include "engine/tween/Ease.h"

namespace game {

void ArrowEffect::start() {
    scaleTo(object(), {.x = 0.98, .speed = 0.1, .ease = eng::Ease::Linear, .loop = eng::LoopType::PingPong});
}

void ButtonEffect::start() {
    // Turned first, because the tween swings between this starting angle and -5.
    object().rotateSelf({0, 0, 5});
    rotateTo(object(), {.z = -5, .speed = 45, .ease = eng::Ease::Linear, .loop = eng::LoopType::PingPong});
}

}  // namespace game
