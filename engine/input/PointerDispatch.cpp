#include "engine/input/PointerDispatch.h"

#include <algorithm>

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
    for (Press& p : presses_)
        if (p.button == &c) p.button = nullptr;
}

void PointerDispatch::advance(Phase phase, const Time&) {
    if (phase == Phase::Pointer) runPointer();
    if (phase == Phase::SceneUnload) presses_.clear();
}

const UiButton* PointerDispatch::takingPressAt(const Camera& camera, Vec2 screen) const {
    return buttonAt(camera, screen);
}

std::optional<Vec2> PointerDispatch::pointerOn(const Object& object) const {
    for (const Press& p : presses_)
        if (p.object == object.id()) return p.position;
    return std::nullopt;
}

UiButton* PointerDispatch::buttonAt(const Camera& camera, Vec2 screen) const {
    Vec3 worldPoint = camera.screenToWorld({screen.x, screen.y, 0});
    UiButton* taker = nullptr;
    for (UiButton* b : buttons_)
        if (b->takesPressAt(worldPoint)) taker = b;
    if (!taker) return nullptr;
    auto hit = raycast(world_, camera.screenRay(screen));
    return hit && hit->collider->coversButtons ? nullptr : taker;
}

PointerDispatch::Press* PointerDispatch::pressOf(int pointer) {
    auto it = std::ranges::find(presses_, pointer, &Press::pointer);
    return it == presses_.end() ? nullptr : &*it;
}

bool PointerDispatch::held(ObjectId object, const UiButton* button) const {
    return std::ranges::any_of(presses_, [&](const Press& p) {
        return (object != ObjectId{} && p.object == object) || (button && p.button == button);
    });
}

// The behaviours of an object get a pointer moment, each guarded: at the
// press every live one hears it (and is noted), later only those noted. An
// object switched off while held hears nothing more, as it gets no frames
// either. The press is looked up by its pointer each time: nothing a
// behaviour does here adds or removes presses, but no reference is kept.
void PointerDispatch::deliver(int pointer, Object& o, void (Behaviour::*moment)(), const char* name) {
    if (!o.activeInHierarchy()) return;
    const bool press = moment == &Behaviour::onPointerDown;
    for (size_t i = 0; i < o.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
        Press* p = pressOf(pointer);
        if (!p || !b || !b->enabled() || b->removed()) continue;
        if (press)
            p->hearers.push_back(b->id());
        else if (std::ranges::find(p->hearers, b->id()) == p->hearers.end())
            continue;
        world_.guard(&o, name, [&] { (b->*moment)(); });
    }
}

// A pointer that goes down drops a press it still held (its behaviours hear
// no up), as a finger lifted and put down again between two frames would.
void PointerDispatch::begin(const PointerSample& s) {
    std::erase_if(presses_, [&](const Press& p) { return p.pointer == s.id; });
    Camera* cam = mainCamera(world_);
    if (!cam) return;
    presses_.push_back({s.id, s.position});
    UiButton* button = buttonAt(*cam, s.position);
    if (button) {
        if (!held({}, button)) presses_.back().button = button;
        return;
    }
    auto hit = raycast(world_, cam->screenRay(s.position));
    if (!hit) return;
    Object& o = hit->collider->object();
    if (held(o.id(), nullptr)) return;  // another pointer's: this one presses nothing
    presses_.back().object = o.id();
    deliver(s.id, o, &Behaviour::onPointerDown, "onPointerDown");
}

void PointerDispatch::end(int pointer, bool click) {
    if (Press* p = pressOf(pointer))
        if (Object* o = world_.get(p->object)) deliver(pointer, *o, &Behaviour::onPointerUp, "onPointerUp");
    auto it = std::ranges::find(presses_, pointer, &Press::pointer);
    if (it == presses_.end()) return;
    const Press done = *it;
    presses_.erase(it);
    Camera* cam = mainCamera(world_);
    if (click && done.button && cam &&
        done.button->takesPressAt(cam->screenToWorld({done.position.x, done.position.y, 0})))
        world_.guard(&done.button->object(), "click", [&] { done.button->click(); });
}

// A pointer that is gone without letting go (a card took the input) lets go
// where it was last, clicking nothing: nothing stays held, and no button
// acts for a press the player did not finish.
void PointerDispatch::runPointer() {
    const std::vector<PointerSample> pointers = framePointers(world_.input());
    std::vector<int> gone;
    for (const Press& p : presses_)
        if (std::ranges::find(pointers, p.pointer, &PointerSample::id) == pointers.end()) gone.push_back(p.pointer);
    for (int pointer : gone) end(pointer, false);
    for (const PointerSample& s : pointers) {
        if (s.down) {
            begin(s);
        } else if (Press* p = s.held ? pressOf(s.id) : nullptr) {
            p->position = s.position;
            if (Object* o = world_.get(p->object)) deliver(s.id, *o, &Behaviour::onPointerDrag, "onPointerDrag");
        }
        if (!s.up) continue;
        if (Press* p = pressOf(s.id)) p->position = s.position;
        end(s.id, !s.cancelled);
    }
}

}  // namespace eng
