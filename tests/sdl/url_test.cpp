#include <gtest/gtest.h>

#include "engine/platform/sdl/WindowApp.h"

// What reaches the system's URL opener: store links as they are, the
// publisher search with its spaces escaped, and nothing that could pass for
// an option or smuggle in a second line.
TEST(Links, OnlyWellFormedLinksReachTheOpener) {
    struct Case {
        const char* url;
        const char* opened;  // "" = refused
    } cases[] = {
        {"market://details?id=com.example.housebuild", "market://details?id=com.example.housebuild"},
        {"market://search?q=pub:Orvel Tandry", "market://search?q=pub:Orvel%20Tandry"},
        {"market://search?q=pub:Trob4Kin", "market://search?q=pub:Trob4Kin"},
        {"-market://details?id=x", ""},
        {"details?id=x", ""},
        {"market://details?id=x\n--flag", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(eng::sdl::WindowApp::linkFor(c.url), c.opened);
    }
}
