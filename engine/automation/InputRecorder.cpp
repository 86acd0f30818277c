/*
 * Turns each frame's pointer and back-key state into timed text commands, with points in world
 * units when the world has a camera. A press waits in press_ until the next frame tells a tap from
 * a hold or drag, so finish() must follow the last frame() or a waiting press is never written.
 */
#include "engine/automation/InputRecorder.h"

#include <cmath>

#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

namespace eng {

namespace {

std::string point(Vec2 p) { return shortestText(p.x) + "," + shortestText(p.y); }

Vec2 toWorld(const World& world, Vec2 screen) {
    const Camera* camera = mainCamera(world);
    if (!camera) return screen;
    Vec3 w = camera->screenToWorld({screen.x, screen.y, 0});
    return {w.x, w.y};
}

// Half a frame before the frame's time, rounded to as few decimals as keep
// it strictly between the two frames' times.
std::string timeText(double before, double dt) {
    if (before <= 0) return "0";
    const double at = before - dt / 2;
    double scale = 1;
    for (int decimals = 1; decimals <= 12; ++decimals) {
        scale *= 10;
        const double rounded = std::round(at * scale) / scale;
        // At time 1 with 60 frames a second, the midpoint 0.99167 becomes 0.99, within the 0.00208
        // that dt / 8 allows.
        if (std::fabs(rounded - at) <= dt / 8) return shortestText(rounded);
    }
    return shortestText(at);
}

}  // namespace

void InputRecorder::write(const std::string& at, const std::string& command) {
    out_ << "at " << at << ' ' << command << '\n';
}

void InputRecorder::flushPress() {
    if (!press_) return;
    write(press_->at, "press " + point(press_->point));
    last_ = press_->point;
    press_.reset();
}

void InputRecorder::frame(const World& world, const InputState& in, double timeBefore, double dt) {
    std::string at = timeText(timeBefore, dt);
    Vec2 p = toWorld(world, in.pointer);
    if (press_ && !in.pointerUp) flushPress();  // held for a second frame: not a tap
    if (in.pointerDown) {
        press_ = Pending{at, p};
    } else if (in.pointerUp) {
        // A tap is a release in the frame right after the press, at exactly the same point.
        if (press_ && press_->point.x == p.x && press_->point.y == p.y) {
            write(press_->at, "tap " + point(p));
            press_.reset();
        } else {
            // Flushing first sets last_ to the press point: pressed at 1,2 and released at 3,2
            // gives press 1,2, move 3,2, release.
            flushPress();
            if (p.x != last_.x || p.y != last_.y) write(at, "move " + point(p));
            write(at, "release");
        }
    } else if (in.pointerHeld && (p.x != last_.x || p.y != last_.y)) {
        write(at, "move " + point(p));
        last_ = p;
    }
    if (in.backReleased) write(at, "key back");
    out_.flush();
}

void InputRecorder::finish() {
    flushPress();
    out_.flush();
}

}  // namespace eng
