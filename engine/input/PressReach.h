#pragma once

#include "engine/core/Math.h"

namespace eng {

class Camera;
class Object;
class World;

// Where a finger aims at an object: the centre of its collider, else its
// position (world units). The input scripts, autoplay, the offers of what the
// player can do and the tests all aim there.
Vec2 aimPoint(const Object& object);

// Whether a press at `screen` (pixels from the bottom-left, through `camera`)
// reaches `object`: the press goes to the object's own UI button, or to no UI
// button (PointerDispatch::takingPressAt) and the object's collider is the
// first the press meets (reachesFirst, engine/physics). What the sprite
// button takes a press by, and what the offers call not covered.
bool pressReaches(const World& world, const Object& object, const Camera& camera, Vec2 screen);

}  // namespace eng
