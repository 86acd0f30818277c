#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Object.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// A truck wheel that the script does not roll: each frame it takes the turn
// of its truck's rolling wheel `leader`, so that both wheels roll together.
class TwinWheel : public eng::Bound<TwinWheel, GameBehaviour> {
public:
    static constexpr const char* className = "TwinWheel";
    static void bind(eng::Binder<TwinWheel>& b);

    void start() override;
    void update() override;

    eng::Object* leader = nullptr;  // a wheel of the same truck
};

}  // namespace game
