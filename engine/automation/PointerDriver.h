#pragma once

#include <optional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace eng {

class World;

// Scripted pointer and keys for headless runs: positions in world units,
// turned into one frame's InputState through the world's main camera.
class PointerDriver {
public:
    void press(Vec2 world);   // the pointer goes down here this frame
    void moveTo(Vec2 world);  // the (held or hovering) pointer moves here
    void release();           // the pointer goes up this frame
    void back() { back_ = true; }
    // A key of the coming frame (after those given before it); beyond
    // kKeysPerFrame in one frame, a key waits for the next.
    void key(NavKey k) { keys_.push_back(k); }
    // A finger of a several-finger screen (multi-touch on while any is set).
    void touch(int finger, Vec2 world, TouchPhase phase);
    // A finger goes down, moves (only while down: a finger cannot hover) and
    // lifts where it is. Down and a move in one frame are one touch that
    // began where it moved to.
    void fingerDown(int finger, Vec2 world) { touch(finger, world, TouchPhase::Began); }
    void fingerMove(int finger, Vec2 world);
    void fingerUp(int finger);

    bool held() const { return held_; }
    Vec2 position() const { return pos_; }
    // The input of the coming frame; clears one-frame flags. A position that
    // is no place on the world's screen (pointerPlace) is dropped, logged once.
    InputState next(World& world);

private:
    Vec2 pos_;
    Vec2 placed_;  // the last position that was a place on the screen
    bool held_ = false, down_ = false, up_ = false, back_ = false;
    std::vector<NavKey> keys_;
    struct Finger {
        int id;
        Vec2 pos;
        TouchPhase phase;
        Vec2 placed;
    };
    std::vector<Finger> fingers_;
    bool multi_ = false;
};

}  // namespace eng
