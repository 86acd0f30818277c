#pragma once

#include <string>

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// What the world asks of the host application.
class Application {
public:
    virtual ~Application() = default;
    virtual void quit() = 0;
    // Opens a link with the system's URL opener (never through a shell).
    virtual void openUrl(const std::string& url) = 0;
    virtual void setFullScreen(bool /*on*/) {}
    virtual void setOrientation(ScreenOrientation) {}
    virtual void setCursorVisible(bool) {}
};

}  // namespace eng
