#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace eng {

class World;

// Writes what a player does as an input script (the grammar InputPlayer
// reads): "tap" for a press let go in the next frame, else "press", "move"
// (while the pointer is held, each frame it moved) and "release", and "key
// back". Points are in world units, through the main camera of the frame, in
// the shortest text that reads back as the same float. A command's time lies
// half a frame before the frame it acted in, so that the script plays it in
// that very frame when the frame times are the same (a fixed --dt).
class InputRecorder {
public:
    explicit InputRecorder(std::ostream& out) : out_(out) {}

    // The input of the frame about to be stepped, as the player gave it, and
    // the game time before that frame and its frame time.
    void frame(const World& world, const InputState& in, double timeBefore, double dt);
    // Writes what is still held back (a press not yet known to be a tap).
    void finish();

private:
    struct Pending {
        std::string at;  // the press's time
        Vec2 point;
    };
    void write(const std::string& at, const std::string& command);
    void flushPress();

    std::ostream& out_;
    std::optional<Pending> press_;
    Vec2 last_;  // where the held pointer was written last
};

}  // namespace eng
