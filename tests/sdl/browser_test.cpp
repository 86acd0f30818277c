// What the page asks of the browser: links it may open, and the back gesture.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/platform/sdl/Browser.h"
#include "engine/platform/sdl/WindowInput.h"

namespace {

// Store links are rewritten to the store's https address with their query kept as it is, and plain
// http and https links pass unchanged. Other schemes give an empty string, as does a market link
// that is neither details nor search. Schemes are matched by case, so "HTTPS:" is refused too.
TEST(BrowserLinks, StoreLinksOpenTheStoresWebPageAndNothingElseLeaves) {
    struct Case {
        const char* link;
        const char* opened;  // "" when the page opens nothing
    };
    const Case cases[] = {
        {"market://details?id=com.example.housebuild",
         "https://play.google.com/store/apps/details?id=com.example.housebuild"},
        {"market://search?q=pub:Orvel%20Tandry", "https://play.google.com/store/search?q=pub:Orvel%20Tandry"},
        {"https://example.com/privacy", "https://example.com/privacy"},
        {"http://example.com/", "http://example.com/"},
        {"market://dev?id=x", ""},
        {"javascript:alert(1)", ""},
        {"data:text/html,<b>x</b>", ""},
        {"file:///etc/passwd", ""},
        {"HTTPS://EXAMPLE.COM", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::sdl::browserLinkFor(c.link), c.opened) << c.link;
}

TEST(BrowserBack, TheBackGestureIsTheBackKeyOfTheNextFrame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Events left over from earlier tests would otherwise be counted in taken.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    eng::sdl::pushBackKey();
    eng::sdl::WindowInput input;
    input.beginFrame();
    SDL_Event e;
    int taken = 0;
    while (SDL_PollEvent(&e))
        if (input.take(e, {1280, 720, 1280, 720})) ++taken;
    eng::InputState state;
    input.write(state);
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(state.backReleased);
    // A release lasts one frame: beginFrame drops it, and write must then overwrite the true still
    // held in state.
    input.beginFrame();
    input.write(state);
    EXPECT_FALSE(state.backReleased);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
