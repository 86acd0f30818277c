#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Overlay.h"

namespace eng {
class World;
}

namespace game {

// A box in the world (world units): what the focus ring goes round.
struct FocusBox {
    eng::Vec2 low, high;
};

// The box of an object the player can act on: its collider as it lies in
// the world (the bounds of its turned box), else its UI button's area, else
// its sprite as drawn; nothing when no active object has that name.
std::optional<FocusBox> focusBox(const eng::World& world, const std::string& object);

// The bright ring of keyboard and controller play: four rounded corners of
// warm yellow with a dark outline, just outside the box, swelling gently
// (once a second) so that the eye finds it. It is drawn in the world's
// overlay, as the "show me" hand is, above the scene and under the
// advertisement cards; nothing in the game sees it.
namespace focusring {

inline constexpr const char* kCornerFrame = "ui/focus_corner";
inline constexpr float kMargin = 0.1f;  // world units outside the box
inline constexpr float kSwell = 0.06f;  // how much further out it swells
inline constexpr double kPeriod = 1.0;  // seconds of one swell

// Puts the ring round `box` at game time `now` (replacing the ring drawn before).
void draw(eng::Overlay& overlay, const FocusBox& box, double now);
// Takes the ring away, and nothing else of the overlay.
void erase(eng::Overlay& overlay);

}  // namespace focusring

}  // namespace game
