#pragma once

#include <string_view>

namespace game {

// The three hint arrows of a scene: "Arrow" points down, "Arrowleft" and
// "Arrowright" sideways. The right arrow has no effect of its own and bobs
// with the left arrow's effect.
enum class ArrowKind { Down, Left, Right };

// Where a drag handler shows its hint arrow: the kind and the arrow's world
// position (world units).
struct HintArrow {
    ArrowKind kind = ArrowKind::Down;
    float x = 0, y = 0;
};

constexpr std::string_view arrowObjectName(ArrowKind kind) {
    switch (kind) {
        case ArrowKind::Down: return "Arrow";
        case ArrowKind::Left: return "Arrowleft";
        case ArrowKind::Right: return "Arrowright";
    }
    return "Arrow";
}

}  // namespace game
