#include "engine/automation/PointerDriver.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

namespace eng {

void PointerDriver::press(Vec2 w) {
    pos_ = w;
    held_ = down_ = true;
}

void PointerDriver::moveTo(Vec2 w) { pos_ = w; }

void PointerDriver::release() {
    if (!held_) return;
    held_ = false;
    up_ = true;
}

void PointerDriver::touch(int finger, Vec2 w, TouchPhase phase) {
    multi_ = true;
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == finger; });
    if (it == fingers_.end())
        fingers_.push_back({finger, w, phase});
    else
        *it = {finger, w, phase};
}

InputState PointerDriver::next(const World& world) {
    InputState in;
    const Camera* cam = mainCamera(world);
    auto toScreen = [&](Vec2 w) {
        if (!cam) return w;
        Vec3 s = cam->worldToScreen({w.x, w.y, 0});
        return Vec2{s.x, s.y};
    };
    in.pointer = toScreen(pos_);
    in.pointerHeld = held_;
    in.pointerDown = down_;
    in.pointerUp = up_;
    in.backReleased = back_;
    in.multiTouch = multi_;
    for (const auto& f : fingers_) in.touches.push_back({f.id, toScreen(f.pos), f.phase});
    down_ = up_ = back_ = false;
    // Ended fingers leave; the others rest until moved again.
    std::erase_if(fingers_,
                  [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
    for (auto& f : fingers_)
        if (f.phase == TouchPhase::Began || f.phase == TouchPhase::Moved) f.phase = TouchPhase::Stationary;
    return in;
}

}  // namespace eng
