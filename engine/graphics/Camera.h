#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// An orthographic camera looking along +z. orthoSize is half the view's
// height in world units; the width follows the screen's aspect.
class Camera : public Component {
public:
    // Where a camera stands unless told otherwise: in front of every layer.
    static constexpr float kStandardDepth = -10;

    float orthoSize = 3.2f;

    // Screen pixels (origin bottom-left) to world; z is taken from screen.z
    // as a distance in front of the camera.
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    Ray screenRay(Vec2 screen) const;
    float viewWidth() const;  // world units
};

}  // namespace eng
