#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// A picture drawn over the whole scene that belongs to no object, so that
// nothing in the world meets it: no collider, no find(), no trace event. The
// game's guides use it (the "show me" hand). It is drawn after every sprite,
// particle and text of the scene, in list order, and under the front end's
// advertisement cards.
struct OverlaySprite {
    std::string frame;  // a frame of the sprite catalogue, drawn about its pivot
    Vec3 position;      // world units: where the frame's pivot goes
    Vec2 scale{1, 1};   // of the frame's own size
    float angle = 0;    // degrees, counter-clockwise
    float alpha = 1;
};

using Overlay = std::vector<OverlaySprite>;

}  // namespace eng
