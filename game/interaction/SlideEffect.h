#pragma once

#include <string>

#include "engine/core/Binding.h"
#include "engine/core/Routine.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// A one-off turn of its own object, offered as a timed routine; nothing
// happens at start-up. The slide waits 0.5 s, turns the object about one axis
// and removes the effect `time` seconds later, whether or not the turn is over.
class SlideEffect : public eng::Bound<SlideEffect, GameBehaviour> {
public:
    static constexpr const char* className = "SlideEffect";

    SlideEffect() = default;
    SlideEffect(float angle, float time, float speed, std::string axis)
        : angle(angle), time(time), speed(speed), axis(std::move(axis)) {}

    // The slide routine, to be started on this behaviour: `axis` is "x", "y"
    // or "z" (any case) and gets the end angle `angle` (degrees); the turn
    // runs at `speed` degrees per second (`time` is passed too, but the speed
    // decides); `time` seconds after the turn starts, the effect is removed.
    eng::Routine slideEffect(float angle, float time, float speed, std::string axis);

    // Called by the turn's tween when it completes.
    void rotateDone() { isSlideEffectDone(world()) = true; }

    // Whether the last slide's turn completed; true when the game starts.
    // One per running game rather than one per process, so that every test
    // starts fresh.
    static bool& isSlideEffectDone(eng::World& world);

    static constexpr auto steps = eng::stepTable<SlideEffect>({{"rotateDone", &SlideEffect::rotateDone}});

private:
    [[maybe_unused]] float angle = 0, time = 0, speed = 0;
    std::string axis;
};

}  // namespace game
