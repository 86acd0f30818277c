#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// How the focus of keyboard, controller and switch play moves between the
// spots of what the player can do (their middles, world units): Tab and a
// switch go in reading order, the arrows to the nearest spot that way.

// The spots' indices in reading order: rows from the top of the view down
// (a spot within kRow of the first spot of a row is of that row), each row
// from left to right.
inline constexpr float kRow = 0.6f;  // world units
std::vector<size_t> readingOrder(const std::vector<eng::Vec2>& spots);

// The spot nearest to spots[from] in `direction` (a unit vector): of those
// lying ahead of it (more than a hair along the direction, within 60
// degrees of it), the one whose distance along the direction plus twice its
// distance across is least, so that a spot in line wins over a nearer one
// off to the side; when none lies within 60 degrees, the same of those
// anywhere ahead. Nothing when no spot lies that way.
std::optional<size_t> nearestToward(const std::vector<eng::Vec2>& spots, size_t from, eng::Vec2 direction);

}  // namespace game
