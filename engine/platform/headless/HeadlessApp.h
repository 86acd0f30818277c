#pragma once

#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace eng {

// The host of a headless run: remembers what the game asked of it.
class HeadlessApp : public Application {
public:
    void quit() override { quitCalls++; }
    void openUrl(const std::string& url) override { urls.push_back(url); }
    void setFullScreen(bool on) override { fullScreen = on; }
    void setOrientation(ScreenOrientation o) override { orientation = o; }
    void setCursorVisible(bool on) override { cursorVisible = on; }

    int quitCalls = 0;
    std::vector<std::string> urls;
    bool fullScreen = false;
    bool cursorVisible = true;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

}  // namespace eng
