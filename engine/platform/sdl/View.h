#pragma once

#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace eng::sdl {

// How the camera maps the world onto the render target: pixels with SDL's
// orientation (origin top-left, y down), while the world's y points up. The
// world is drawn only inside the picture; the rest of the target is the
// letterbox (ViewFit.h).
struct View {
    float width = 0, height = 0;  // render target in pixels
    float pixelsPerUnit = 1;      // already includes the display's density
    Vec2 center;                  // camera position in the world
    Vec2 middle;                  // where `center` lands: the middle of the picture, in target pixels
    Rect picture;                 // target pixels (y down: y0 is the top) the view fills
    Color background{0, 0, 0, 1};

    Vec2 toPixels(Vec3 p) const {
        return {(p.x - center.x) * pixelsPerUnit + middle.x, middle.y - (p.y - center.y) * pixelsPerUnit};
    }
    // The picture does not cover the whole target: a letterbox shows.
    bool letterboxed() const { return picture.x0 > 0 || picture.y0 > 0 || picture.x1 < width || picture.y1 < height; }
};

// The view of the world's main camera on a target of that size; without a
// camera, one at the origin showing the standard stage of 6.4 units of height.
View viewOf(const World& world, float width, float height);

}  // namespace eng::sdl
