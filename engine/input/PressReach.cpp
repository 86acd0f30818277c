/*
 * Works out the world point to aim at on an object, and whether a press at a screen point reaches
 * that object.
 */
#include "engine/input/PressReach.h"

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/input/PointerDispatch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiButton.h"

namespace eng {

Vec2 aimPoint(const Object& o) {
    // The centre is in local units: {1, 0, 0} under a world scale of 2 lies 2 units from the
    // object's position.
    if (auto* c = o.get<Collider>()) return o.worldMatrix().apply(c->center).xy();
    return o.position().xy();
}

bool pressReaches(const World& world, const Object& o, const Camera& camera, Vec2 screen) {
    if (const UiButton* b = pointerDispatch(world).takingPressAt(camera.screenToWorld({screen.x, screen.y, 0})))
        return &b->object() == &o;
    // Without a collider of its own the object is not reached by the ray.
    const auto* own = o.get<Collider>();
    return own && reachesFirst(world, *own, camera.screenRay(screen));
}

}  // namespace eng
