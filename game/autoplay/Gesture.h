#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/autoplay/PlayerOffers.h"

namespace eng {
class PointerDriver;
class World;
}  // namespace eng

namespace game {

// The straight path a piece takes to its place: the finger goes down on the
// piece at `from` and moves by `travel`, as much as the piece must (world
// units). Autoplay and keyboard play carry pieces along it; the "show me"
// hand shows it.
struct DragPath {
    eng::Vec2 from, travel;
};
DragPath dragPath(const eng::World& world, const PlayerOffer& offer);

// How far along its path a hand is at `fraction` (0..1) of its time: it
// speeds up and slows down again.
float alongPath(float fraction);

// One gesture of a hand on an offer, made through the pointer as a finger
// makes it, frame by frame: a tap goes down on the button, holds it for a
// moment (following it when it moves) and lets go; a drag goes down on the
// piece, carries it along its path at a hand's speed and lets go once it is
// there; closing an ad card is a tap on its close button.
class Gesture {
public:
    static constexpr double kHold = 0.12;                             // seconds a tap holds the button
    static constexpr float kHandSpeed = 6;                            // world units per second along a drag
    static constexpr double kShortestDrag = 0.4, kLongestDrag = 1.2;  // seconds

    // Presses for `offer` in the coming frame (`now`: the game time).
    Gesture(const eng::World& world, const PlayerOffer& offer, double now, eng::PointerDriver& pointer);
    // Moves the finger for the coming frame, or lets go once the gesture is
    // whole; true when it has let go (the gesture is over).
    bool step(const eng::World& world, double now, eng::PointerDriver& pointer);
    // Lets go at once, wherever the finger is.
    void abandon(eng::PointerDriver& pointer);

    bool drag() const { return drag_; }
    const std::string& object() const { return object_; }

private:
    bool drag_ = false;
    std::string object_;  // followed while a tap holds it; empty for the ad card
    eng::Vec2 press_;     // world units
    eng::Vec2 offset_;    // press - the object's aim point, kept while a tap follows it
    eng::Vec2 travel_;    // drag: how far the piece (and the finger) goes
    double seconds_ = 0;  // from the press to the last move
    double pressedAt_ = 0;
    bool arrived_ = false;  // the last move is made: the release comes next
};

}  // namespace game
