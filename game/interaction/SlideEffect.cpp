/*
 * Runs a single turn as a coroutine and reports its completion through a flag kept as a world
 * service, which all slides in that world share.
 */
#include "game/interaction/SlideEffect.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Fault.h"

namespace game {

namespace {
struct SlideState {
    bool isSlideEffectDone = true;
};

bool isAxisName(const std::string& axis) {
    if (axis.size() != 1) return false;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(axis[0])));
    return c == 'x' || c == 'y' || c == 'z';
}
}  // namespace

bool& SlideEffect::isSlideEffectDone(eng::World& world) { return world.service<SlideState>().isSlideEffectDone; }

eng::Routine SlideEffect::slideEffect(float angle, float time, float speed, std::string axis) {
    if (!isAxisName(axis))
        throw eng::Fault("SlideEffect on \"" + object().name() + "\": axis must be \"x\", \"y\" or \"z\", got \"" +
                         axis + "\"");
    // Cleared before the wait, so the flag already reads false during the half second before the
    // turn.
    isSlideEffectDone(world()) = false;
    co_await eng::waitSeconds(0.5);
    rotateTo(object(), {axis, angle, "time", time, "speed", speed}, &SlideEffect::rotateDone);
    co_await eng::waitSeconds(time);
    // With time 2 this comes 2.5 s after the routine began. It stays last because it removes the
    // behaviour whose members the routine uses.
    object().remove(*this);
}

}  // namespace game
