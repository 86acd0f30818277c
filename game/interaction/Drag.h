#pragma once

#include "engine/core/Binding.h"
#include "game/interaction/DragMechanics.h"

namespace game {

// The basic drag handler: the object simply follows the player's finger.
// Nothing in the game attaches it; a scene may place it on an object.
class Drag : public eng::Bound<Drag, DragMechanics> {
public:
    static constexpr const char* className = "Drag";
    static void bind(eng::Binder<Drag>&) {}
};

}  // namespace game
