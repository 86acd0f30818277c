#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Math.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// Turning by dragging: the object turns about its own centre with the finger,
// keeping the angle it had to the finger when the press began.
class RotateAxix : public eng::Bound<RotateAxix, GameBehaviour> {
public:
    static constexpr const char* className = "RotateAxix";
    static void bind(eng::Binder<RotateAxix>&) {}

    void onPointerDown() override;
    void onPointerDrag() override;

private:
    // Degrees of the pointer around the object's screen position (0 when the
    // pointer is exactly on it).
    float pointerAngle() const;

    float baseAngle = 0;  // pointer angle minus the object's heading at pointer down, degrees
};

}  // namespace game
