#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace eng {

class UiButton;
class World;

// Hands the frame's pointer to the objects under it: a press goes to the
// standard UI button under the pointer (the last one added wins) or, when
// there is none, down to the nearest collider that the main camera's ray
// meets; that object then hears drag while the pointer is held and up on
// release, and a button under the release point is clicked.
class PointerDispatch : public System {
public:
    explicit PointerDispatch(World& world) : world_(world) {}

    void add(Component& c) override;
    void forget(Component& c) override;
    // Pointer: this frame's pointer callbacks. SceneUnload: nothing is held.
    void advance(Phase phase, const Time& time) override;

private:
    void runPointer();

    World& world_;
    std::vector<UiButton*> buttons_;
    // Held by id: an object destroyed while pressed simply hears no more.
    ObjectId pressed_;                   // none: the default id, which names no object
    UiButton* pressedButton_ = nullptr;  // dropped by forget()
};

}  // namespace eng
