#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

bool pointerPlace(Vec2 at, Vec2 screen) {
    auto within = [](float v, float size) {
        float reach = kPointerReach * std::max(size, 1.0f);
        return std::isfinite(v) && v >= -reach && v <= size + reach;
    };
    return within(at.x, screen.x) && within(at.y, screen.y);
}

std::string droppedPointerLine(std::string_view source, Vec2 at, Vec2 screen) {
    char line[160];
    std::snprintf(line, sizeof line, "%.*s: a pointer at (%g, %g) is no place on the %gx%g screen; dropped",
                  static_cast<int>(source.size()), source.data(), static_cast<double>(at.x), static_cast<double>(at.y),
                  static_cast<double>(screen.x), static_cast<double>(screen.y));
    return line;
}

}  // namespace eng
