#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "game/framework/GameBehaviour.h"

namespace eng {
class Camera;
}

namespace game {

// The main camera, or a Fault saying that the pointer cannot be placed.
eng::Camera& requireMainCamera(const eng::World& world);

// The pointer mechanics that every drag handler shares: the piece keeps the
// offset it had from the finger at pointer down and follows the finger in the
// plane z = 0; releasing makes the cursor visible. Each moment raises its event
// last. The default moments are exactly that and nothing else; handlers that
// do more override them and call the pieces below in their own order.
//
// A handler hears the drag and the release only of a press it heard itself
// (the pointer dispatch sees to it): a finger already down on the piece when
// the handler came (it caught the piece as it slid in, or stayed down through
// the snap of the handler before) picks nothing up, and the piece waits where
// it is for a new press. The finger that pressed the piece owns it until it
// lifts: the piece follows that finger only, another finger can neither move
// it nor let it go, and a finger the window loses (the game lost the focus)
// lets it go as a release, so that it goes back to its rest.
class DragMechanics : public GameBehaviour {
public:
    // Raised by the handler last in each pointer moment; anyone may subscribe.
    eng::Signal<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    // Where the piece's position must be brought to be placed now (world
    // units): the centre of its outline or of its box, while the piece is
    // handed to the player. Nothing when no drag would place it (a plain
    // follower has no place; a piece whose flag is clear is not offered).
    virtual std::optional<eng::Vec2> placementTarget() const { return std::nullopt; }

protected:
    // offset = piece world position - the pointer's world point.
    void takeOffset();
    // Piece world position = pointer world point + offset, with z = 0.
    void followPointer();
    void showCursor() { world().setCursorVisible(true); }

private:
    // The pointer's world point at the depth of screenPoint (always 0).
    eng::Vec3 pointerWorldPoint() const;

    eng::Vec3 screenPoint;  // never assigned: the pointer is read at depth 0
    eng::Vec3 offset;
};

}  // namespace game
