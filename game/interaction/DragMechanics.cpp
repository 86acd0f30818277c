#include "game/interaction/DragMechanics.h"

#include <algorithm>

#include "engine/core/Fault.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/PointerDispatch.h"

namespace game {

eng::Camera& requireMainCamera(const eng::World& world) {
    eng::Camera* cam = eng::mainCamera(world);
    if (!cam) throw eng::Fault("no main camera to turn the pointer into a world point");
    return *cam;
}

// The pointer is the one that pressed the piece: every finger is its own.
// A finger cannot leave the screen, but a mouse leaves the window while it
// drags: the piece then stays at the edge of the view, where it can still be
// reached, instead of following it to places off the view (a trigger there
// would take it away for good).
eng::Vec3 DragMechanics::pointerWorldPoint() const {
    eng::Vec2 p = eng::pointerDispatch(world()).pointerOn(object()).value_or(world().input().pointer);
    eng::Vec2 screen = world().screenSize();
    p = {std::clamp(p.x, 0.0f, screen.x), std::clamp(p.y, 0.0f, screen.y)};
    return requireMainCamera(world()).screenToWorld({p.x, p.y, screenPoint.z});
}

void DragMechanics::takeOffset() { offset = object().position() - pointerWorldPoint(); }

void DragMechanics::followPointer() {
    eng::Vec3 p = pointerWorldPoint();
    object().setPosition({p.x + offset.x, p.y + offset.y, 0});
}

void DragMechanics::onPointerDown() {
    takeOffset();
    ActionDownEvent.raise();
}

void DragMechanics::onPointerDrag() {
    followPointer();
    ActionMoveEvent.raise();
}

void DragMechanics::onPointerUp() {
    showCursor();
    ActionUpEvent.raise();
}

}  // namespace game
