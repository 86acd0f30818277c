/*
 * Maps between screen pixels and world units for an orthographic view. Each result is worked out
 * afresh from fit() and the object's position, so a moved camera or a resized screen needs no
 * update call. The two point mappings undo each other while the screen has pixels.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/World.h"

namespace eng {

ViewFit Camera::fit() const { return fitView(world().screenSize(), orthoSize); }

float Camera::viewWidth() const { return fit().size.x; }

float Camera::viewHeight() const { return fit().size.y; }

Rect Camera::viewRect() const {
    Vec2 size = fit().size;
    Vec3 c = object().position();
    return {c.x - size.x / 2, c.y - size.y / 2, c.x + size.x / 2, c.y + size.y / 2};
}

Rect Camera::stageRect() const {
    const float halfHeight = orthoSize, halfWidth = orthoSize * kStageAspect;
    Vec3 c = object().position();
    return {c.x - halfWidth, c.y - halfHeight, c.x + halfWidth, c.y + halfHeight};
}

// Through the picture: a point of the letterbox maps to the world beyond the
// view's edge, as a point off the screen would.
Vec3 Camera::screenToWorld(Vec3 s) const {
    ViewFit f = fit();
    Vec3 c = object().position();
    // Without pixels the picture is empty and the divisions below would be by zero, so x and y
    // fall back to the camera's centre.
    if (f.pixelsPerUnit <= 0) return {c.x, c.y, c.z + s.z};
    const Rect& p = f.picture;
    // At 1280 x 720 with orthoSize 3.2 the view is about 11.38 wide: s.x = 1280 gives 1 - 0.5, so
    // 5.69 right of the centre.
    return {c.x + ((s.x - p.x0) / p.width() - 0.5f) * f.size.x, c.y + ((s.y - p.y0) / p.height() - 0.5f) * f.size.y,
            c.z + s.z};
}

Vec3 Camera::worldToScreen(Vec3 w) const {
    ViewFit f = fit();
    Vec3 c = object().position();
    if (f.pixelsPerUnit <= 0) return {0, 0, w.z - c.z};
    const Rect& p = f.picture;
    return {p.x0 + ((w.x - c.x) / f.size.x + 0.5f) * p.width(), p.y0 + ((w.y - c.y) / f.size.y + 0.5f) * p.height(),
            w.z - c.z};
}

Ray Camera::screenRay(Vec2 s) const {
    Vec3 p = screenToWorld({s.x, s.y, 0});
    return {p, {0, 0, 1}};
}

}  // namespace eng
