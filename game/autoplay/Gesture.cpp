/*
 * Turns one offer into pointer calls spread over frames. The constructor presses and fixes the
 * path and its duration; step, called once a frame, places the finger by elapsed time and returns
 * true on the call that releases, after which the gesture is to be dropped. abandon releases
 * early.
 */
#include "game/autoplay/Gesture.h"

#include <algorithm>
#include <cmath>

#include "engine/automation/PointerDriver.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/PressReach.h"

namespace game {

namespace {

eng::Vec2 toWorld(const eng::World& world, eng::Vec2 screen) {
    const eng::Camera* camera = eng::mainCamera(world);
    if (!camera) return screen;
    eng::Vec3 w = camera->screenToWorld({screen.x, screen.y, 0});
    return {w.x, w.y};
}

}  // namespace

DragPath dragPath(const eng::World& world, const PlayerOffer& offer) {
    DragPath p{toWorld(world, offer.screen), {}};
    if (const eng::Object* o = offer.object.empty() ? nullptr : world.tryFind(offer.object)) {
        eng::Vec3 at = o->position();
        p.travel = offer.target - eng::Vec2{at.x, at.y};
    }
    return p;
}

// A quarter of the time gives 0.0625 * 2.5, about 0.16 of the way; half the time gives half the
// way.
float alongPath(float fraction) {
    float f = std::clamp(fraction, 0.0f, 1.0f);
    return f * f * (3 - 2 * f);
}

Gesture::Gesture(const eng::World& world, const PlayerOffer& offer, double now, eng::PointerDriver& pointer)
    : object_(offer.object), press_(toWorld(world, offer.screen)), seconds_(kHold), pressedAt_(now) {
    if (const eng::Object* o = object_.empty() ? nullptr : world.tryFind(object_)) {
        offset_ = press_ - eng::aimPoint(*o);
        if (offer.kind == PlayerOffer::Kind::Drag) {
            drag_ = true;
            travel_ = dragPath(world, offer).travel;
            double length = std::hypot(travel_.x, travel_.y);
            // At 6 units a second, 3 units take 0.5 s; 12 units would take 2 s and are cut to 1.2.
            // The lower bound also keeps step from dividing by zero when the piece is already in
            // place.
            seconds_ = std::clamp(length / kHandSpeed, kShortestDrag, kLongestDrag);
        }
    }
    pointer.press(press_);
}

bool Gesture::step(const eng::World& world, double now, eng::PointerDriver& pointer) {
    // Set by the step before, so the finger spends a frame at its end point before it lifts.
    if (arrived_) {
        pointer.release();
        return true;
    }
    auto f = static_cast<float>(std::min(1.0, (now - pressedAt_) / seconds_));
    if (drag_) {
        pointer.moveTo(press_ + travel_ * alongPath(f));
    } else if (const eng::Object* o = object_.empty() ? nullptr : world.tryFind(object_)) {
        pointer.moveTo(eng::aimPoint(*o) + offset_);  // the finger stays on a button that moves
    }
    arrived_ = f >= 1;
    return false;
}

void Gesture::abandon(eng::PointerDriver& pointer) { pointer.release(); }

}  // namespace game
