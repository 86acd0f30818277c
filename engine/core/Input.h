#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// A key that moves the focus between what the player can do, or presses
// what it is on: from the keyboard (Tab, Shift-Tab, the arrows, Enter and
// Space), a game controller (its stick and pad, A) or an input script. The
// back key is apart (InputState::backReleased).
enum class NavKey { Next, Previous, Left, Right, Up, Down, Press };

// The input of one frame, filled by the platform before the frame runs.
// Screen positions are pixels with the origin at the bottom-left corner. On
// touch screens the first touch also drives the pointer (the "mouse"), for
// whatever reads only the pointer; `pointerFinger` then names that touch.
struct InputState {
    Vec2 pointer;              // mouse or first touch
    bool pointerHeld = false;  // first button held
    bool pointerDown = false;  // went down this frame
    bool pointerUp = false;    // was released this frame
    std::vector<Touch> touches;
    bool multiTouch = false;    // several-finger input is on
    bool backReleased = false;  // the back key was released this frame
    std::vector<NavKey> keys;   // pressed this frame, in order (at most kKeysPerFrame)
    int pointerFinger = -1;     // the touch that drives the pointer this frame; -1: the mouse's own
};

// A frame takes at most this many keys; more wait for the next frame.
inline constexpr size_t kKeysPerFrame = 8;

// The finger identifier of the mouse (and of a script's pointer); a touch's
// is 0 or more.
inline constexpr int kMousePointer = -1;

// One pointer of a frame, each by its own identifier: the mouse, or one
// finger. A touch that ended or was cancelled (the window lost the fingers)
// is let go of in that frame; a cancelled one finished no press.
struct PointerSample {
    int id = kMousePointer;
    Vec2 position;  // screen pixels, origin bottom-left
    bool down = false, held = false, up = false;
    bool cancelled = false;
};

// Every pointer of the frame that is down, held or let go of: the mouse
// first (unless a touch drives it, which then speaks for itself), then the
// touches in their order. Every finger is its own pointer.
std::vector<PointerSample> framePointers(const InputState& in);

// How far past the edges of the screen a pointer may be, in screens: a drag
// may leave the window (the mouse is still followed there), not by miles.
inline constexpr float kPointerReach = 16;

// Whether a pointer at `at` (pixels) is a place on a screen of `screen`
// pixels that a finger or a mouse can be at: finite, and within
// kPointerReach screens of it. Where input enters the game (the window, the
// page, input scripts), a position that is not is dropped: a press there
// does not happen, a move there does not move, a release happens where the
// pointer was.
bool pointerPlace(Vec2 at, Vec2 screen);

// The one log line for a dropped position, naming where it came from:
//   window input: a pointer at (nan, 360) is no place on the 1280x720 screen; dropped
std::string droppedPointerLine(std::string_view source, Vec2 at, Vec2 screen);

}  // namespace eng
