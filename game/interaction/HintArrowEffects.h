#pragma once

#include "engine/core/Binding.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// The hint-arrow effects that the drag handlers attach. Each starts, at its
// start-up, a ping-pong move of 0.2 world units from where its arrow stands,
// 0.5 s each way. The move belongs to the arrow, not to the effect: removing
// the effect does not stop the bobbing.

// Bobs down toward the target and back.
class DownArrowEffect : public eng::Bound<DownArrowEffect, GameBehaviour> {
public:
    static constexpr const char* className = "DownArrowEffect";
    static void bind(eng::Binder<DownArrowEffect>&) {}
    void start() override;
};

// Bobs to the right and back; used for "Arrowleft" and "Arrowright" alike.
class LeftArrowEffect : public eng::Bound<LeftArrowEffect, GameBehaviour> {
public:
    static constexpr const char* className = "LeftArrowEffect";
    static void bind(eng::Binder<LeftArrowEffect>&) {}
    void start() override;
};

}  // namespace game
