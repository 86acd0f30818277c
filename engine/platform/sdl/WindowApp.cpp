/*
 * Carries out the game's requests on an SDL window, and reports links and full-screen changes that
 * fail rather than returning an error. Quitting hides the window and sets the flag that closed()
 * returns; the window is not destroyed here. A link goes through linkFor and acceptableUrl before
 * an opener gets it. Orientation and cursor remember the last request to skip repeats, while full
 * screen asks the window itself.
 */
#include "engine/platform/sdl/WindowApp.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/platform/sdl/Browser.h"

namespace eng::sdl {

void WindowApp::quit() {
    if (closed_) return;
    closed_ = true;
    SDL_HideWindow(window_);
}

bool WindowApp::acceptableUrl(const std::string& url) {
    size_t colon = url.find(':');
    // The leading letter rules out text that starts with a dash or a slash, and a colon in first
    // place would mean an empty scheme.
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    bool schemeOk = std::all_of(url.begin(), url.begin() + static_cast<long>(colon),
                                [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
    // The character is unsigned, so UTF-8 bytes above 0x7f do not compare as negative and are let
    // through.
    bool restOk = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return schemeOk && restOk;
}

// "x:a b" becomes "x:a%20b". Only spaces are rewritten: a tab or newline stays and makes the
// result empty.
std::string WindowApp::linkFor(const std::string& url) {
    std::string link;
    for (char c : url) link += c == ' ' ? std::string("%20") : std::string(1, c);
    return acceptableUrl(link) ? link : std::string();
}

void WindowApp::openUrl(const std::string& url) {
    std::string link = linkFor(url);
    if (link.empty()) {
        report_("openUrl: \"" + url + "\" is not a link (scheme:rest, no control characters); not opened");
        return;
    }
#ifdef __EMSCRIPTEN__
    // In the page: a new tab with the store's web page; the game stays.
    std::string web = browserLinkFor(link);
    if (web.empty())
        report_("openUrl: \"" + link + "\" has no web address (market:, http: or https: links); not opened");
    else
        openInNewTab(web);
#else
    // SDL starts the system's opener directly, without a shell.
    if (SDL_OpenURL(link.c_str()) != 0) report_("openUrl: cannot open \"" + link + "\": " + SDL_GetError());
#endif
}

// The window's own flag, which also follows a change the system made.
bool WindowApp::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void WindowApp::setFullScreen(bool on) {
    if (on == fullScreen()) return;
    // The desktop flag includes the SDL_WINDOW_FULLSCREEN bit, so fullScreen() recognises this
    // mode.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        report_(std::string("setFullScreen: ") + SDL_GetError());
}

// Returns string literals, which live as long as the program, so setOrientation can keep the
// pointer for its comparison.
const char* WindowApp::orientationHint(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::AutoRotation: return "LandscapeLeft LandscapeRight Portrait PortraitUpsideDown";
    }
    return "LandscapeLeft";
}

// The scripts ask for their orientation every frame: only a change reaches SDL.
void WindowApp::setOrientation(ScreenOrientation o) {
    const char* hint = orientationHint(o);
    // The pointer is null until the first request, which therefore reaches SDL whatever it asks
    // for.
    if (orientation_ && std::strcmp(orientation_, hint) == 0) return;
    orientation_ = hint;
    SDL_SetHint(SDL_HINT_ORIENTATIONS, hint);
}

void WindowApp::setCursorVisible(bool on) {
    if (on == cursorVisible_) return;
    cursorVisible_ = on;
    SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace eng::sdl
