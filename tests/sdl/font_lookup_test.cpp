#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <cstdlib>

#include "engine/platform/sdl/FontLookup.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The texts' font comes from fontconfig, wherever the system keeps it: on
// Debian, fonts-dejavu-core's DejaVu Sans and its bold face, which SDL_ttf opens.
TEST(FontLookup, FindsDejaVuSansAndItsBoldFaceThroughFontconfig) {
    std::string error;
    auto font = eng::sdl::findTextFont(error);
    ASSERT_TRUE(font) << error;
    EXPECT_TRUE(font->regular.ends_with("/DejaVuSans.ttf")) << font->regular;
    EXPECT_TRUE(font->bold.ends_with("/DejaVuSans-Bold.ttf")) << font->bold;
    ASSERT_EQ(TTF_Init(), 0);
    for (const std::string& file : {font->regular, font->bold}) {
        TTF_Font* f = TTF_OpenFont(file.c_str(), 20);
        EXPECT_TRUE(f) << file << ": " << TTF_GetError();
        if (f) TTF_CloseFont(f);
    }
    TTF_Quit();
}

// A system without a single font: one line that says what to install.
TEST(FontLookup, WithoutAnyFontSaysWhatToInstall) {
    testsupport::ScratchFolder dir;
    auto conf =
        dir.write("fonts.conf", "<?xml version=\"1.0\"?><fontconfig><dir>" + (dir.path() / "none").string() +
                                    "</dir><cachedir>" + (dir.path() / "cache").string() + "</cachedir></fontconfig>");
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    std::string error;
    EXPECT_FALSE(eng::sdl::findTextFont(error));
    EXPECT_EQ(error,
              "font: fontconfig finds no font for \"DejaVu Sans\" nor any other scalable font (install "
              "fonts-dejavu-core)");
    unsetenv("FONTCONFIG_FILE");
    EXPECT_TRUE(eng::sdl::findTextFont(error)) << "found again once the system's fonts are back: " << error;
}

}  // namespace
