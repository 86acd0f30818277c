/*
 * Feeds sequences of SDL window events to a WindowPause and checks the pause state they leave
 * behind. The first test looks at the state after a whole sequence, the second at what each single
 * take() returns along the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/sdl/WindowPause.h"

using eng::sdl::WindowPause;

namespace {

// What the window's events say, in the orders the systems send them: X11 with
// a window manager, a browser's page (its tab hidden, the window blurred).
TEST(WindowPause, MinimisedHiddenOrWithoutFocusPausesUntilTheWindowIsBack) {
    struct Case {
        const char* what;
        std::vector<Uint8> events;
        bool paused;
    };
    const std::vector<Case> cases = {
        {"a new window, before any news", {}, false},
        {"shown and focused", {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}, false},
        {"minimised", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST}, true},
        {"restored from the taskbar",
         {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_SHOWN,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         false},
        {"restored, but another window kept the focus",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED},
         true},
        {"minimised without a word of hiding, then maximised",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED},
         false},
        {"behind another window", {SDL_WINDOWEVENT_FOCUS_LOST}, true},
        {"clicked back into", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false},
        {"the page's tab hidden", {SDL_WINDOWEVENT_HIDDEN}, true},
        {"the page's tab shown again", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, false},
        {"moved, resized and exposed",
         {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_EXPOSED},
         false},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so no hidden, minimised or focus state carries over from
        // the previous one.
        WindowPause pause;
        for (Uint8 e : c.events) pause.take(e);
        // Only the state after the last event counts: minimised, focus lost, restored must still
        // end paused, because restoring does not bring the focus back.
        EXPECT_EQ(pause.paused(), c.paused) << c.what;
    }
}

// take() returns whether paused() flipped, not whether the event mattered, so the order of these
// calls is part of the test: with the focus already lost, minimising and restoring both return
// false, and only regaining the focus returns true.
TEST(WindowPause, TellsWhenItChangedAndCanLetTheFocusGo) {
    WindowPause pause;
    EXPECT_TRUE(pause.take(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(pause.take(SDL_WINDOWEVENT_MINIMIZED)) << "paused already";
    EXPECT_FALSE(pause.take(SDL_WINDOWEVENT_RESTORED)) << "still without focus";
    EXPECT_TRUE(pause.take(SDL_WINDOWEVENT_FOCUS_GAINED));

    WindowPause demonstration(false);  // plays on behind another window
    EXPECT_FALSE(demonstration.take(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(demonstration.paused());
    // The ignored focus loss left it running, so minimising is the first change and returns true.
    EXPECT_TRUE(demonstration.take(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(demonstration.paused());
}

}  // namespace
