#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/ViewFit.h"

namespace eng {

// An orthographic camera looking along +z. orthoSize is half the stage's
// height in world units: the 16:9 stage centred on the camera is always
// wholly in view, and the view grows past it as the screen's shape says
// (ViewFit.h).
class Camera : public Component {
public:
    // Where a camera stands unless told otherwise: in front of every layer.
    static constexpr float kStandardDepth = -10;

    float orthoSize = 3.2f;
    // What the screen shows where no sprite is: the letterbox of a screen
    // beyond 21:9 or 4:3 is of this colour, so it reads as the scene's own.
    Color background{0, 0, 0, 1};

    // Screen pixels (origin bottom-left) to world; z is taken from screen.z
    // as a distance in front of the camera.
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    Ray screenRay(Vec2 screen) const;
    // How the world's screen shows this camera's view now.
    ViewFit fit() const;
    Rect viewRect() const;  // world units
    // The 16:9 stage, 2 x orthoSize high, centred on the camera (world
    // units): always wholly in view; what a child must reach lies in it.
    Rect stageRect() const;
    float viewWidth() const;  // world units
    float viewHeight() const;
};

}  // namespace eng
