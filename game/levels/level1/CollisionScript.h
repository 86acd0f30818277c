#pragma once

#include "engine/core/Binding.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// The crack trigger of level 1. Whatever enters this object's trigger is
// broken (destroyed, at the end of the frame); a crack zone "crack1" ...
// "crack11" also starts its crack particles. It keeps no state and does not
// touch the level's progress: each zone acts once, since it is gone after.
class CollisionScript : public eng::Bound<CollisionScript, GameBehaviour> {
public:
    static constexpr const char* className = "CollisionScript";
    static void bind(eng::Binder<CollisionScript>&) {}

    void onTriggerEnter(eng::Collider& other) override;

private:
    // Plays the particle object's system unless it is playing already.
    void startParticles(std::string_view name);
};

}  // namespace game
