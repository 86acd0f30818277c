#include "game/interaction/BlinkEffects.h"

namespace game {

// Each cycle of both effects is one turn of the loop: the same as starting
// the routine afresh, without making a new one every cycle.
eng::Routine BlinkEffect::blink() {
    for (;;) {
        tintAlpha(object(), 0);
        time = world().random().value();
        co_await eng::waitSeconds(time);
        tintAlpha(object(), 1);
        time = world().random().value();
        co_await eng::waitSeconds(time);
    }
}

eng::Routine ReadyEffect::ready() {
    for (;;) {
        co_await eng::waitSeconds(0.2);
        tintAlpha(object(), 1);
        co_await eng::waitSeconds(0.2);
        tintAlpha(object(), 0);
    }
}

}  // namespace game
