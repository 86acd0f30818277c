/*
 * Plays by itself through the pointer, one gesture at a time. Before each frame, beforeFrame
 * either carries on the running gesture or, once readyAt_ has passed, asks what is on offer. A
 * look that finds something first starts a pause; the look after it asks again and hands the best
 * offer to start, which presses. From then on play moves the finger until the gesture's time is
 * up, releases one call later and sets the next look.
 */
#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/automation/PointerDriver.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/PressReach.h"

namespace game {

namespace {

// A hand speeds up and slows down again along a drag.
float smooth(float f) { return f * f * (3 - 2 * f); }

}  // namespace

Autoplay::Autoplay(eng::World& world, uint64_t seed) : world_(world), ranking_(world), rng_(seed) {}

// Three quarters to five quarters of the middle pause.
double Autoplay::pause() { return kPause * std::uniform_real_distribution<double>(0.75, 1.25)(rng_); }

eng::Vec2 Autoplay::toWorld(eng::Vec2 screen) const {
    const eng::Camera* camera = eng::mainCamera(world_);
    if (!camera) return screen;
    eng::Vec3 w = camera->screenToWorld({screen.x, screen.y, 0});
    return {w.x, w.y};
}

void Autoplay::beforeFrame(std::optional<eng::Vec2> adClose, eng::PointerDriver& pointer) {
    double now = world_.time().time;
    if (gesture_) return play(now, pointer);
    if (now < readyAt_) return;
    std::vector<PlayerOffer> offers = playerOffers(world_, adClose);
    if (offers.empty()) {
        // Offers that are gone when the pause ends cancel it, so the next ones get a full pause of
        // their own.
        waiting_ = false;
        readyAt_ = now + kLook;
    } else if (!waiting_) {
        waiting_ = true;
        readyAt_ = now + pause();
    } else {
        // The pause is over: what is open now, not what was open when it began.
        waiting_ = false;
        start(*ranking_.best(offers), now, pointer);
    }
}

void Autoplay::start(const PlayerOffer& offer, double now, eng::PointerDriver& pointer) {
    Gesture g;
    g.object = offer.object;
    g.press = toWorld(offer.screen);
    g.pressedAt = now;
    if (const eng::Object* o = offer.object.empty() ? nullptr : world_.tryFind(offer.object)) {
        g.offset = g.press - eng::aimPoint(*o);
        if (offer.kind == PlayerOffer::Kind::Drag) {
            eng::Vec3 at = o->position();
            g.drag = true;
            // Measured from the piece's position, not from the finger: a piece at (1, 1) with its
            // target at (4, 5) travels (3, 4) wherever on it the press lands.
            g.travel = offer.target - eng::Vec2{at.x, at.y};
            double length = std::hypot(g.travel.x, g.travel.y);
            g.seconds = std::clamp(length / kHandSpeed, kShortestDrag, kLongestDrag);
        }
    }
    // A drag offer whose object is not found ends up here too and is held like a tap.
    if (!g.drag) g.seconds = kHold;
    ranking_.tried(offer.object);
    pointer.press(g.press);
    gesture_ = g;
}

void Autoplay::play(double now, eng::PointerDriver& pointer) {
    Gesture& g = *gesture_;
    // Checked before any move, so the release comes a frame after the last move.
    if (g.arrived) {
        pointer.release();
        gesture_.reset();
        readyAt_ = now + kLook;
        return;
    }
    auto f = static_cast<float>(std::min(1.0, (now - g.pressedAt) / g.seconds));
    if (g.drag) {
        pointer.moveTo(g.press + g.travel * smooth(f));
    } else if (const eng::Object* o = g.object.empty() ? nullptr : world_.tryFind(g.object)) {
        pointer.moveTo(eng::aimPoint(*o) + g.offset);  // the finger stays on a button that moves
    }
    g.arrived = f >= 1;
}

}  // namespace game
