/*
 * Starts the requested SDL subsystems, then SDL_ttf, and releases both in reverse order when the
 * holder is destroyed.
 */
#include "engine/platform/sdl/Libraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace eng::sdl {

std::unique_ptr<Libraries> Libraries::open(uint32_t flags, std::string& error) {
    if (flags != 0 && SDL_InitSubSystem(flags) != 0) {
        bool video = (flags & SDL_INIT_VIDEO) != 0;
        error = std::string(video ? "display: cannot start SDL video: " : "SDL: cannot start: ") + SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("font: cannot start SDL_ttf: ") + TTF_GetError();
        // No Libraries object exists yet to release the subsystems, so the hold taken above is
        // given back here.
        if (flags != 0) SDL_QuitSubSystem(flags);
        return nullptr;
    }
    return std::unique_ptr<Libraries>(new Libraries(flags));
}

Libraries::~Libraries() {
    TTF_Quit();
    if (flags_ != 0) SDL_QuitSubSystem(flags_);
}

}  // namespace eng::sdl
