#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// The input of one frame, filled by the platform before the frame runs.
// Screen positions are pixels with the origin at the bottom-left corner. On
// touch screens the first touch also drives the pointer (the "mouse").
struct InputState {
    Vec2 pointer;              // mouse or first touch
    bool pointerHeld = false;  // first button held
    bool pointerDown = false;  // went down this frame
    bool pointerUp = false;    // was released this frame
    std::vector<Touch> touches;
    bool multiTouch = false;    // several-finger input is on
    bool backReleased = false;  // the back key was released this frame
};

}  // namespace eng
