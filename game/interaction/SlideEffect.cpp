/*
 * Runs a delayed turn as a routine; the flag it clears and the tween's callback sets lives in a
 * world service.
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

// 'x', 'y' or 'z' for an axis name of any case; 0 for anything else.
char axisOf(const std::string& axis) {
    if (axis.size() != 1) return 0;
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(axis[0])));
    return c == 'x' || c == 'y' || c == 'z' ? c : '\0';
}
}  // namespace

bool& SlideEffect::isSlideEffectDone(eng::World& world) { return world.service<SlideState>().isSlideEffectDone; }

eng::Routine SlideEffect::slideEffect(float angle, float time, float speed, std::string axis) {
    const char a = axisOf(axis);
    if (!a)
        throw eng::Fault("SlideEffect on \"" + object().name() + "\": axis must be \"x\", \"y\" or \"z\", got \"" +
                         axis + "\"");
    // After the axis check, so a bad axis leaves the flag alone; before the delay, so the wait
    // counts as unfinished.
    isSlideEffectDone(world()) = false;
    co_await eng::waitSeconds(0.5);
    eng::TweenPlan turn{.time = time, .speed = speed};
    (a == 'x' ? turn.x : a == 'y' ? turn.y : turn.z) = angle;
    rotateTo(object(), turn, &SlideEffect::rotateDone);
    // Counted from the turn's start: a `time` of 2 removes the effect about 2.5 s after the
    // routine began.
    co_await eng::waitSeconds(time);
    object().remove(*this);
}

}  // namespace game
