#pragma once

#include <SDL.h>

namespace eng::sdl {

// Whether the player has the game in front of them. Minimised, hidden (the
// page: the browser hid its tab or left it) or without the keyboard's focus,
// the game pauses: it steps no frames, its real clock stops and its sound
// holds, and it goes on where it was once the window is back.
//
// A window starts in front: a display without a window manager may never
// say that the window has the focus, so only a loss of focus pauses it.
class WindowPause {
public:
    // pauseWithoutFocus: false where another window in front still leaves
    // this one in the player's sight and nothing else would stop its frames.
    explicit WindowPause(bool pauseWithoutFocus = true) : pauseWithoutFocus_(pauseWithoutFocus) {}

    // Takes a window event (SDL_WINDOWEVENT_*); true when it changed paused().
    bool take(Uint8 windowEvent);
    bool paused() const { return minimised_ || hidden_ || (pauseWithoutFocus_ && unfocused_); }

private:
    bool pauseWithoutFocus_;
    bool minimised_ = false, hidden_ = false, unfocused_ = false;
};

}  // namespace eng::sdl
