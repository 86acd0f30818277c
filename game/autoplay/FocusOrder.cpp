/*
 * Works on positions alone and hands back indices into the caller's list, keeping no state between
 * calls. readingOrder cuts the spots into rows by height, then sorts each row by x. nearestToward
 * runs one cost search up to twice, the second time with a wider cone.
 */
#include "game/autoplay/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace game {

namespace {

constexpr float kAhead = 0.05f;   // world units: a spot no further along than this is not ahead
constexpr float kCone = 0.5f;     // cos 60°: how far off the direction a spot may lie
constexpr float kAcrossCost = 2;  // a unit across costs as much as two along

// Going right from (0, 0), a spot at (2, 0) costs 2 and one at (1, 1) costs 1 + 2 * 1 = 3, so the
// first wins though it is further away. On equal cost the lower index stays.
std::optional<size_t> nearestWithin(const std::vector<eng::Vec2>& spots, size_t from, eng::Vec2 direction, float cone) {
    std::optional<size_t> best;
    float bestCost = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        if (i == from) continue;
        eng::Vec2 d = spots[i] - spots[from];
        float along = d.x * direction.x + d.y * direction.y;
        float length = std::hypot(d.x, d.y);
        if (along <= kAhead || along < cone * length) continue;
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        float cost = along + kAcrossCost * across;
        if (!best || cost < bestCost) {
            best = i;
            bestCost = cost;
        }
    }
    return best;
}

}  // namespace

std::vector<size_t> readingOrder(const std::vector<eng::Vec2>& spots) {
    std::vector<size_t> byHeight(spots.size());
    std::iota(byHeight.begin(), byHeight.end(), 0);
    std::stable_sort(byHeight.begin(), byHeight.end(), [&](size_t a, size_t b) { return spots[a].y > spots[b].y; });
    std::vector<size_t> order;
    for (size_t i = 0; i < byHeight.size();) {
        // Measured from the row's highest spot, so small steps do not add up: heights 3.0, 2.5 and
        // 2.0 give a row of two and a row of one.
        size_t rowEnd = i + 1;
        while (rowEnd < byHeight.size() && spots[byHeight[i]].y - spots[byHeight[rowEnd]].y <= kRow) ++rowEnd;
        std::vector<size_t> row(byHeight.begin() + static_cast<std::ptrdiff_t>(i),
                                byHeight.begin() + static_cast<std::ptrdiff_t>(rowEnd));
        std::stable_sort(row.begin(), row.end(), [&](size_t a, size_t b) { return spots[a].x < spots[b].x; });
        order.insert(order.end(), row.begin(), row.end());
        i = rowEnd;
    }
    return order;
}

std::optional<size_t> nearestToward(const std::vector<eng::Vec2>& spots, size_t from, eng::Vec2 direction) {
    if (auto inLine = nearestWithin(spots, from, direction, kCone)) return inLine;
    // With cone 0 only kAhead still excludes: going right, a spot at (1, 3) from the start fails
    // above, as 1 is less than half of 3.16, and is taken here.
    return nearestWithin(spots, from, direction, 0);
}

}  // namespace game
