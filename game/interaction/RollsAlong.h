#pragma once

#include "engine/core/Binding.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// A wheel that rolls with whatever carries it: each frame it turns by the
// distance its object has moved sideways over its `radius` (clockwise as it
// goes right), so that it neither slides nor spins on the spot at any speed.
class RollsAlong : public eng::Bound<RollsAlong, GameBehaviour> {
public:
    static constexpr const char* className = "RollsAlong";
    static void bind(eng::Binder<RollsAlong>& b);

    void start() override;
    void update() override;

    float radius = 0.5f;  // world units

private:
    float lastX_ = 0;
};

}  // namespace game
