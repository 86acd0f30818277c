/*
 * Goes between the game and the browser's page: the game's links become addresses a browser can
 * open, and what happens to the page becomes SDL events, which the usual event polling then picks
 * up.
 */
#include "engine/platform/sdl/Browser.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::sdl {

namespace {

#ifdef __EMSCRIPTEN__
// The C string arrives as an address in the module's memory, so it has to be turned into a
// JavaScript string first.
EM_JS(void, windowOpenInNewTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });
#endif

struct StoreRoute {
    const char* link;  // the store app's link, up to the query
    const char* web;   // the same page on the store's web site
};

constexpr StoreRoute kStoreRoutes[] = {
    {"market://details?", "https://play.google.com/store/apps/details?"},
    {"market://search?", "https://play.google.com/store/search?"},
};

}  // namespace

std::string browserLinkFor(const std::string& link) {
    for (const StoreRoute& r : kStoreRoutes)
        if (link.starts_with(r.link)) return r.web + link.substr(std::char_traits<char>::length(r.link));
    if (link.starts_with("https://") || link.starts_with("http://")) return link;
    return {};
}

void pushBackKey() {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}

void pushPageShown(bool shown) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // The zeroed event names no window (windowID 0), so a handler that filters by window would
    // miss it.
    e.window.event = shown ? SDL_WINDOWEVENT_SHOWN : SDL_WINDOWEVENT_HIDDEN;
    SDL_PushEvent(&e);
}

#ifdef __EMSCRIPTEN__
void openInNewTab(const std::string& url) { windowOpenInNewTab(url.c_str()); }
#endif

}  // namespace eng::sdl
