#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Object.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// A box that stands in front of a scene and takes every touch while the
// panel it guards is on the screen, so that nothing behind the panel acts:
// each frame, before the pointer is handled, its collider is switched on
// while any part of the panel's sprite lies on the main camera's stage (the
// 16:9 middle of the view, which every screen shows) and off while it waits
// beside it. The shield's own object carries
// the collider; the panel's buttons stand in front of it.
class TouchShield : public eng::Bound<TouchShield, GameBehaviour> {
public:
    static constexpr const char* className = "TouchShield";
    static void bind(eng::Binder<TouchShield>& b);

    void start() override;
    void update() override;

    eng::Object* panel = nullptr;  // the panel that slides into view

private:
    bool panelInView() const;
};

}  // namespace game
