#pragma once

#include <SDL.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/platform/sdl/Report.h"

namespace eng::sdl {

// What the game asks of the desktop window: quitting closes the window (the
// loop then ends), links open with the system's URL opener, full screen,
// orientation (a hint the mobile ports honour) and the cursor.
class WindowApp : public Application {
public:
    WindowApp(SDL_Window* window, Report report) : window_(window), report_(std::move(report)) {}

    void quit() override;
    void openUrl(const std::string& url) override;
    void setFullScreen(bool on) override;
    void setOrientation(ScreenOrientation o) override;
    void setCursorVisible(bool on) override;

    bool closed() const { return closed_; }
    bool fullScreen() const;

    // A link the opener may be given: a scheme and no spaces or control
    // characters, so that it cannot pass for an option of the opener.
    static bool acceptableUrl(const std::string& url);
    // The link as the opener gets it: spaces written as %20 (the publisher
    // search has them), then checked; empty when it is not acceptable.
    static std::string linkFor(const std::string& url);
    static const char* orientationHint(ScreenOrientation o);

private:
    SDL_Window* window_;
    Report report_;
    bool closed_ = false;
    bool cursorVisible_ = true;
    const char* orientation_ = nullptr;
};

}  // namespace eng::sdl
