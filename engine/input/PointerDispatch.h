#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace eng {

class UiButton;
class World;

// Hands the frame's pointer to the objects under it, and owns each press:
// the press goes to the standard UI button that takes it (the last one added
// wins, see takingPressAt) or, when there is none, down to the nearest
// collider that the main camera's ray meets. The behaviours of that object
// that heard the press then hear its drag while the pointer is held and its
// up on release, and no others: one added to the object during the press, or
// enabled only after it began, waits for a press of its own. A button under
// the release point is clicked.
class PointerDispatch : public System {
public:
    explicit PointerDispatch(World& world) : world_(world) {}

    void add(Component& c) override;
    void forget(Component& c) override;
    // Pointer: this frame's pointer callbacks. SceneUnload: nothing is held.
    void advance(Phase phase, const Time& time) override;

    // The UI button that a press at `worldPoint` goes to (the last added of
    // those that take it, UiButton::takesPressAt), or nullptr.
    const UiButton* takingPressAt(Vec3 worldPoint) const;

private:
    void runPointer();
    UiButton* buttonAt(Vec3 worldPoint) const;
    void deliver(Object& o, void (Behaviour::*moment)(), const char* name);

    World& world_;
    std::vector<UiButton*> buttons_;
    // Held by id: an object destroyed while pressed simply hears no more, and
    // a behaviour removed and another added in its place is not mistaken for it.
    ObjectId pressed_;                   // none: the default id, which names no object
    std::vector<uint64_t> hearers_;      // the behaviours that heard the press, by id
    UiButton* pressedButton_ = nullptr;  // dropped by forget()
};

// The world's pointer dispatch (added by addEngineSystems).
PointerDispatch& pointerDispatch(const World& world);

}  // namespace eng
