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
        fingers_.push_back({finger, w, phase, w});
    else
        *it = {finger, w, phase, it->placed};
}

void PointerDriver::fingerMove(int finger, Vec2 w) {
    auto it = std::ranges::find(fingers_, finger, &Finger::id);
    if (it == fingers_.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return;
    it->pos = w;
    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
}

void PointerDriver::fingerUp(int finger) {
    auto it = std::ranges::find(fingers_, finger, &Finger::id);
    if (it != fingers_.end()) it->phase = TouchPhase::Ended;
}

// Where a script, autoplay or a test aims in world units becomes a screen
// position here, where it enters the game: one that is no place on the
// screen (an aim at an object gone to NaN or miles away) is dropped as the
// window's would be, with one log line.
InputState PointerDriver::next(World& world) {
    InputState in;
    const Camera* cam = mainCamera(world);
    auto toScreen = [&](Vec2 w) {
        if (!cam) return w;
        Vec3 s = cam->worldToScreen({w.x, w.y, 0});
        return Vec2{s.x, s.y};
    };
    auto placeable = [&](Vec2 screen) {
        if (pointerPlace(screen, world.screenSize())) return true;
        world.log(droppedPointerLine("scripted input", screen, world.screenSize()));
        return false;
    };
    if (!placeable(toScreen(pos_))) {
        pos_ = placed_;
        if (down_) held_ = down_ = false;  // a press there never happened
    }
    placed_ = pos_;
    in.pointer = toScreen(pos_);
    in.pointerHeld = held_;
    in.pointerDown = down_;
    in.pointerUp = up_;
    in.backReleased = back_;
    size_t keys = std::min(keys_.size(), kKeysPerFrame);
    in.keys.assign(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(keys));
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(keys));
    in.multiTouch = multi_;
    std::erase_if(fingers_, [&](Finger& f) {
        if (placeable(toScreen(f.pos))) {
            f.placed = f.pos;
            return false;
        }
        f.pos = f.placed;
        // A finger that never came down on a place is no finger.
        return f.phase == TouchPhase::Began || !pointerPlace(toScreen(f.pos), world.screenSize());
    });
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
