#pragma once

#include "engine/core/Binding.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// Endless clockwise turning: from a resting angle of 0, two full turns in
// 16 s, then again from the resting angle, forever.
class LoopRotate : public eng::Bound<LoopRotate, GameBehaviour> {
public:
    static constexpr const char* className = "LoopRotate";
    static void bind(eng::Binder<LoopRotate>&) {}
    void start() override;
};

// A long, steady clockwise turn at 20 degrees per second that ends by itself
// (from a resting angle of 0, after 732.25 s).
class Rotation : public eng::Bound<Rotation, GameBehaviour> {
public:
    static constexpr const char* className = "Rotation";
    static void bind(eng::Binder<Rotation>&) {}
    void start() override;
};

}  // namespace game
