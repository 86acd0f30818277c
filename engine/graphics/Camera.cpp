/*
 * Maps points between screen pixels and world units for a view centred on the camera's object,
 * reading the screen size anew on each call.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/World.h"

namespace eng {

float Camera::viewWidth() const {
    Vec2 px = world().screenSize();
    return px.y > 0 ? 2 * orthoSize * px.x / px.y : 0;
}

Vec3 Camera::screenToWorld(Vec3 s) const {
    Vec2 px = world().screenSize();
    Vec3 c = object().position();
    float w = viewWidth();
    // On a 1280x720 screen with orthoSize 3.2 the view is about 11.38 wide, so pixel x 1280 lands
    // 5.69 right of the centre.
    return {c.x + (s.x / px.x - 0.5f) * w, c.y + (s.y / px.y - 0.5f) * 2 * orthoSize, c.z + s.z};
}

Vec3 Camera::worldToScreen(Vec3 p) const {
    Vec2 px = world().screenSize();
    Vec3 c = object().position();
    float w = viewWidth();
    return {((p.x - c.x) / w + 0.5f) * px.x, ((p.y - c.y) / (2 * orthoSize) + 0.5f) * px.y, p.z - c.z};
}

Ray Camera::screenRay(Vec2 s) const {
    Vec3 p = screenToWorld({s.x, s.y, 0});
    return {p, {0, 0, 1}};
}

}  // namespace eng
