#pragma once

#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace eng::sdl {

// How the camera maps the world onto the render target: pixels with SDL's
// orientation (origin top-left, y down), while the world's y points up.
struct View {
    float width = 0, height = 0;  // render target in pixels
    float pixelsPerUnit = 1;      // height / (2 * orthoSize): already includes the display's density
    Vec2 center;                  // camera position in the world

    Vec2 toPixels(Vec3 p) const {
        return {(p.x - center.x) * pixelsPerUnit + width / 2, height / 2 - (p.y - center.y) * pixelsPerUnit};
    }
};

// The view of the world's main camera on a target of that size; without a
// camera, one at the origin showing the standard 6.4 units of height.
View viewOf(const World& world, float width, float height);

}  // namespace eng::sdl
