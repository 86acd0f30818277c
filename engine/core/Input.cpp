/*
 * Turns one frame's raw mouse and touch state into a uniform list of pointers, and judges and
 * reports positions too far off the screen.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

bool pointerPlace(Vec2 at, Vec2 screen) {
    auto within = [](float v, float size) {
        // On a 1280 pixel width the reach is 20480, so x may run from -20480 to 21760. The minimum
        // size of 1 keeps some reach on an empty screen.
        float reach = kPointerReach * std::max(size, 1.0f);
        return std::isfinite(v) && v >= -reach && v <= size + reach;
    };
    return within(at.x, screen.x) && within(at.y, screen.y);
}

std::vector<PointerSample> framePointers(const InputState& in) {
    std::vector<PointerSample> r;
    // When a finger drives the pointer, its touch is listed below; adding the mouse too would
    // report one press twice.
    if (in.pointerFinger < 0 && (in.pointerDown || in.pointerHeld || in.pointerUp))
        r.push_back({kMousePointer, in.pointer, in.pointerDown, in.pointerHeld, in.pointerUp});
    for (const Touch& t : in.touches) {
        bool gone = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        r.push_back(
            {t.fingerId, t.position, t.phase == TouchPhase::Began, !gone, gone, t.phase == TouchPhase::Canceled});
    }
    return r;
}

std::string droppedPointerLine(std::string_view source, Vec2 at, Vec2 screen) {
    char line[160];
    std::snprintf(line, sizeof line, "%.*s: a pointer at (%g, %g) is no place on the %gx%g screen; dropped",
                  static_cast<int>(source.size()), source.data(), static_cast<double>(at.x), static_cast<double>(at.y),
                  static_cast<double>(screen.x), static_cast<double>(screen.y));
    return line;
}

}  // namespace eng
