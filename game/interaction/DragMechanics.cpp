#include "game/interaction/DragMechanics.h"

#include "engine/core/Fault.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

namespace game {

eng::Camera& requireMainCamera(const eng::World& world) {
    eng::Camera* cam = eng::mainCamera(world);
    if (!cam) throw eng::Fault("no main camera to turn the pointer into a world point");
    return *cam;
}

eng::Vec3 DragMechanics::pointerWorldPoint() const {
    eng::Vec2 p = world().input().pointer;
    return requireMainCamera(world()).screenToWorld({p.x, p.y, screenPoint.z});
}

void DragMechanics::takeOffset() { offset = object().position() - pointerWorldPoint(); }

void DragMechanics::followPointer() {
    eng::Vec3 p = pointerWorldPoint();
    object().setPosition({p.x + offset.x, p.y + offset.y, 0});
}

void DragMechanics::onPointerDown() {
    beginHold();
    takeOffset();
    raise(ActionDownEvent);
}

void DragMechanics::onPointerDrag() {
    if (!holding()) return;
    followPointer();
    raise(ActionMoveEvent);
}

void DragMechanics::onPointerUp() {
    if (!endHold()) return;
    showCursor();
    raise(ActionUpEvent);
}

}  // namespace game
