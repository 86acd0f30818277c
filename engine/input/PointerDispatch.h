#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace eng {

class Camera;
class UiButton;
class World;

// Hands the frame's pointers to the objects under them, and owns each press.
// Every pointer is its own (the mouse, each finger: framePointers): a press
// goes to the standard UI button that takes it (the last one added wins, see
// takingPressAt) unless the nearest collider that the main camera's ray
// meets covers the buttons (Collider::coversButtons), or, when there is none,
// down to that nearest collider. The behaviours of that object that heard the
// press then hear its drag while that pointer is held and its up when that
// pointer lets go (a touch cancelled by the system lets go too), and no
// others: one added to the object during the press, or enabled only after
// it began, waits for a press of its own. A button under the release point
// is clicked.
//
// A pointer that is gone from the frame without letting go (an ad card
// took the input), or a touch the system cancelled, lets go where it was
// last and clicks nothing: nothing stays held.
//
// What one pointer holds, no other takes: a second finger that comes down
// on an object (or a UI button) that another pointer holds presses nothing,
// moves nothing and lets nothing go; a finger resting elsewhere takes
// nothing from another's drag.
class PointerDispatch : public System {
public:
    explicit PointerDispatch(World& world) : world_(world) {}

    void add(Component& c) override;
    void forget(Component& c) override;
    // Pointer: this frame's pointer callbacks. SceneUnload: nothing is held.
    void advance(Phase phase, const Time& time) override;

    // The UI button that a press at `screen` (pixels from the bottom-left,
    // through `camera`) goes to: the last added of those that take it
    // (UiButton::takesPressAt), unless a collider that covers the buttons is
    // the first the press meets; nullptr when none does.
    const UiButton* takingPressAt(const Camera& camera, Vec2 screen) const;

    // Where the pointer that holds `object` is (screen pixels, origin
    // bottom-left), while one does: what its drag follows.
    std::optional<Vec2> pointerOn(const Object& object) const;

private:
    struct Press {
        int pointer = kMousePointer;  // the pointer's identifier (framePointers)
        Vec2 position;                // where it is now, screen pixels
        // Held by id: an object destroyed while pressed simply hears no more,
        // and a behaviour removed and another added in its place is not
        // mistaken for it.
        ObjectId object;                // none: the default id, which names no object
        std::vector<uint64_t> hearers;  // the behaviours that heard the press, by id
        UiButton* button = nullptr;     // dropped by forget()
    };

    void runPointer();
    void begin(const PointerSample& s);
    void end(int pointer, bool click);
    Press* pressOf(int pointer);
    bool held(ObjectId object, const UiButton* button) const;
    UiButton* buttonAt(const Camera& camera, Vec2 screen) const;
    void deliver(int pointer, Object& o, void (Behaviour::*moment)(), const char* name);

    World& world_;
    std::vector<UiButton*> buttons_;
    std::vector<Press> presses_;  // one a pointer, in the order they began
};

// The world's pointer dispatch (added by addEngineSystems).
PointerDispatch& pointerDispatch(const World& world);

}  // namespace eng
