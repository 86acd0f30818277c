#pragma once

#include "engine/core/Binding.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// Effects a scene places on buttons and signs; each starts a looping tween
// on its own object at start-up and does nothing else.

// Narrows the object by 2 % in x and back, 0.2 s each way from a scale of 1.
class ArrowEffect : public eng::Bound<ArrowEffect, GameBehaviour> {
public:
    static constexpr const char* className = "ArrowEffect";
    static void bind(eng::Binder<ArrowEffect>&) {}
    void start() override;
};

// Rocks the object between +5 and -5 degrees about z, starting from +5.
class ButtonEffect : public eng::Bound<ButtonEffect, GameBehaviour> {
public:
    static constexpr const char* className = "ButtonEffect";
    static void bind(eng::Binder<ButtonEffect>&) {}
    void start() override;
};

// The standard pulse: swells to 1.1 and back, 0.5 s each way.
class ScaleBtnEffect : public eng::Bound<ScaleBtnEffect, GameBehaviour> {
public:
    static constexpr const char* className = "ScaleBtnEffect";
    static void bind(eng::Binder<ScaleBtnEffect>&) {}
    void start() override { pulse(object()); }
};

}  // namespace game
