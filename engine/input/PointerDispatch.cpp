/*
 * Turns the frame's pointer input into button clicks and pointer callbacks. A press picks a button
 * or, failing that, the object whose collider the ray hits. That object gets drag and release
 * wherever the pointer goes, while a button clicks only when released over it. The object is held
 * by id and looked up again each time; the button is a plain pointer that forget must clear.
 */
#include "engine/input/PointerDispatch.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiButton.h"

namespace eng {

namespace {

// The behaviours of an object get a pointer moment, each guarded. An object
// switched off while held hears nothing more, as it gets no frames either.
void deliverPointer(World& w, Object& o, void (Behaviour::*moment)(), const char* name) {
    if (!o.activeInHierarchy()) return;
    // An index with the size read afresh on each turn still works when a callback adds components;
    // an iterator might not.
    for (size_t i = 0; i < o.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
        if (!b || !b->enabled() || b->removed()) continue;
        w.guard(&o, name, [&] { (b->*moment)(); });
    }
}

bool clickable(const UiButton& b, Vec3 worldPoint) {
    return b.interactable && b.enabled() && !b.removed() && b.object().activeInHierarchy() && b.contains(worldPoint);
}

}  // namespace

void PointerDispatch::add(Component& c) {
    if (auto* b = dynamic_cast<UiButton*>(&c)) buttons_.push_back(b);
}

void PointerDispatch::forget(Component& c) {
    std::erase(buttons_, &c);
    if (pressedButton_ == &c) pressedButton_ = nullptr;
}

void PointerDispatch::advance(Phase phase, const Time&) {
    if (phase == Phase::Pointer) runPointer();
    if (phase == Phase::SceneUnload) {
        // Dropping the press here keeps a release in the new scene from reaching a target chosen
        // in the old one.
        pressed_ = ObjectId{};
        pressedButton_ = nullptr;
    }
}

void PointerDispatch::runPointer() {
    const InputState& input = world_.input();
    Camera* cam = mainCamera(world_);
    if (input.pointerDown && cam) {
        Vec3 wp = cam->screenToWorld({input.pointer.x, input.pointer.y, 0});
        pressedButton_ = nullptr;
        // There is no early exit, so among overlapping buttons the one added last wins.
        for (UiButton* b : buttons_)
            if (clickable(*b, wp)) pressedButton_ = b;
        pressed_ = ObjectId{};
        // A button takes the press for itself, and a collider behind it hears nothing.
        if (!pressedButton_)
            if (auto hit = raycast(world_, cam->screenRay(input.pointer))) {
                Object& o = hit->collider->object();
                pressed_ = o.id();
                deliverPointer(world_, o, &Behaviour::onPointerDown, "onPointerDown");
            }
    } else if (Object* o = input.pointerHeld ? world_.get(pressed_) : nullptr) {
        deliverPointer(world_, *o, &Behaviour::onPointerDrag, "onPointerDrag");
    }
    // Tested apart from the press, so a down and up within one frame are both delivered.
    if (input.pointerUp) {
        if (Object* o = world_.get(std::exchange(pressed_, ObjectId{})))
            deliverPointer(world_, *o, &Behaviour::onPointerUp, "onPointerUp");
        UiButton* b = std::exchange(pressedButton_, nullptr);
        // The full test runs again at the release point: a button switched off since the press
        // does not click.
        if (b && cam && clickable(*b, cam->screenToWorld({input.pointer.x, input.pointer.y, 0})))
            world_.guard(&b->object(), "click", [&] { b->click(); });
    }
}

}  // namespace eng
