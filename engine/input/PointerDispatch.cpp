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

PointerDispatch& pointerDispatch(const World& world) { return world.system<PointerDispatch>(); }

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
        pressed_ = ObjectId{};
        hearers_.clear();
        pressedButton_ = nullptr;
    }
}

const UiButton* PointerDispatch::takingPressAt(Vec3 worldPoint) const { return buttonAt(worldPoint); }

UiButton* PointerDispatch::buttonAt(Vec3 worldPoint) const {
    UiButton* taker = nullptr;
    for (UiButton* b : buttons_)
        if (b->takesPressAt(worldPoint)) taker = b;
    return taker;
}

// The behaviours of an object get a pointer moment, each guarded: at the
// press every live one hears it (and is noted), later only those noted. An
// object switched off while held hears nothing more, as it gets no frames
// either.
void PointerDispatch::deliver(Object& o, void (Behaviour::*moment)(), const char* name) {
    if (!o.activeInHierarchy()) return;
    const bool press = moment == &Behaviour::onPointerDown;
    for (size_t i = 0; i < o.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
        if (!b || !b->enabled() || b->removed()) continue;
        if (press)
            hearers_.push_back(b->id());
        else if (std::ranges::find(hearers_, b->id()) == hearers_.end())
            continue;
        world_.guard(&o, name, [&] { (b->*moment)(); });
    }
}

void PointerDispatch::runPointer() {
    const InputState& input = world_.input();
    Camera* cam = mainCamera(world_);
    if (input.pointerDown && cam) {
        Vec3 wp = cam->screenToWorld({input.pointer.x, input.pointer.y, 0});
        pressedButton_ = buttonAt(wp);
        pressed_ = ObjectId{};
        hearers_.clear();
        if (!pressedButton_)
            if (auto hit = raycast(world_, cam->screenRay(input.pointer))) {
                Object& o = hit->collider->object();
                pressed_ = o.id();
                deliver(o, &Behaviour::onPointerDown, "onPointerDown");
            }
    } else if (Object* o = input.pointerHeld ? world_.get(pressed_) : nullptr) {
        deliver(*o, &Behaviour::onPointerDrag, "onPointerDrag");
    }
    if (input.pointerUp) {
        if (Object* o = world_.get(std::exchange(pressed_, ObjectId{})))
            deliver(*o, &Behaviour::onPointerUp, "onPointerUp");
        hearers_.clear();
        UiButton* b = std::exchange(pressedButton_, nullptr);
        if (b && cam && b->takesPressAt(cam->screenToWorld({input.pointer.x, input.pointer.y, 0})))
            world_.guard(&b->object(), "click", [&] { b->click(); });
    }
}

}  // namespace eng
