/*
 * Measures the pointer's angle around the object on screen; the press stores an offset that the
 * drags after it subtract.
 */
#include "game/interaction/RotateAxix.h"

#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/input/PointerDispatch.h"
#include "game/interaction/DragMechanics.h"

namespace game {

namespace {
constexpr float kDegrees = 57.29578f;
}

float RotateAxix::pointerAngle() const {
    eng::Vec3 s = requireMainCamera(world()).worldToScreen(object().position());
    eng::Vec2 d = eng::pointerDispatch(world()).pointerOn(object()).value_or(world().input().pointer) - s.xy();
    return std::atan2(d.y, d.x) * kDegrees;
}

void RotateAxix::onPointerDown() {
    log("123");
    eng::Vec3 r = object().right();
    // Pointer at 90 and heading 30 store 60; dragging to 120 then sets 60, so the press itself
    // causes no jump.
    baseAngle = pointerAngle() - std::atan2(r.y, r.x) * kDegrees;
}

void RotateAxix::onPointerDrag() { object().setRotationAxisAngle(pointerAngle() - baseAngle, {0, 0, 1}); }

}  // namespace game
