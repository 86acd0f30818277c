#include "engine/platform/sdl/WindowPause.h"

namespace eng::sdl {

bool WindowPause::take(Uint8 windowEvent) {
    bool before = paused();
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
        // A window shown again, or restored from the taskbar, is no longer
        // minimised, whichever of the two the system says.
        case SDL_WINDOWEVENT_SHOWN: hidden_ = minimised_ = false; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        default: break;
    }
    return paused() != before;
}

}  // namespace eng::sdl
