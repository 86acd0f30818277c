#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/live/LiveGame.h"
#include "tests/sdl/SdlTestSupport.h"

namespace {

struct Moment {
    int scene;
    int frames;  // stepped after the scene began
    const char* what;
};

// The frame a player sees at that moment, in a window drawn as `thrifty`
// says (and from the shipped rasters, when given).
std::unique_ptr<sdltest::Png> frameOf(const Moment& m, bool thrifty, const testsupport::ScratchFolder& dir,
                                      const std::string& shipped = "", const std::string& store = "") {
    live::LiveGame::Options o;
    o.window = true;
    o.fewerPixels = o.skipUnchangedFrames = thrifty;
    o.shippedArt = shipped;
    o.artStore = store;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_VSYNC", "0", 1);  // unpaced: the frames run as fast as they can
    live::LiveGame game(o);
    unsetenv("SDL_RENDER_VSYNC");
    game.launch(m.scene);
    for (int k = 0; k < m.frames; ++k) game.step();
    std::string file = (dir.path() / (std::to_string(m.scene) + (thrifty ? "-thrifty" : "-full") +
                                      (shipped.empty() ? ".png" : "-shipped.png")))
                           .string();
    std::string error;
    EXPECT_TRUE(game.screenshot(file, error)) << error;
    return std::make_unique<sdltest::Png>(file);
}

int differing(const sdltest::Png& a, const sdltest::Png& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += !(a.at(x, y) == b.at(x, y));
    return n;
}

}  // namespace

// The game's scenes as a player sees them in a window, at moments with a
// sky, clouds and sun, grounds over it, pulsing and turning pieces,
// particles, texts and the ad banner, look the same drawn with the window's
// thrift (fewer pixels filled) as drawn in full: within the window tests'
// tolerance in every pixel.
TEST(WindowFrontEnd, TheScenesLookTheSameDrawnWithFewerPixels) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test runs it under xvfb-run)";
    testsupport::ScratchFolder dir;
    for (const Moment& m : {Moment{0, 300, "the menu, the title down"}, Moment{1, 240, "level 1, the ball"},
                            Moment{7, 300, "level 7, the back wall waits"}, Moment{9, 400, "level 9, the kitchen"},
                            Moment{10, 200, "the finale"}}) {
        auto thrifty = frameOf(m, true, dir), full = frameOf(m, false, dir);
        ASSERT_TRUE(thrifty->loaded() && full->loaded()) << m.what;
        int off = 0, worst = 0, black = 0;
        for (int y = 0; y < full->height(); ++y)
            for (int x = 0; x < full->width(); ++x) {
                sdltest::Rgba p = thrifty->at(x, y), q = full->at(x, y);
                int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                off += d > 0;
                worst = std::max(worst, d);
                black += q == sdltest::kBlack;
            }
        EXPECT_LT(black, full->width() * full->height() / 100) << m.what << ": the scene is drawn, not an empty window";
        EXPECT_LE(worst, 6) << m.what << ": " << off << " pixels differ";
        EXPECT_LT(off, full->width() * full->height() / 1000) << m.what << ": pixels that differ at all";
    }
}

// A first launch draws its menu from the rasters made at build time, and
// the very pixels of the art rasterised: its first frame rasterises nothing
// (the player's art store stays empty) and looks as the same frame drawn
// from rasterising every piece. A level loaded at another moment than the
// build's play-through (its clouds elsewhere) takes what fits and
// rasterises the rest, to the same pixels.
TEST(WindowFrontEnd, AFirstLaunchDrawsTheShippedRastersAsTheArtItself) {
#ifndef HB_RASTER_DIR
    GTEST_SKIP() << "this build makes no rasters (the sanitizers' build)";
#else
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test runs it under xvfb-run)";
    testsupport::ScratchFolder dir;
    std::string store = (dir.path() / "store").string();
    for (const Moment& m : {Moment{0, 0, "the menu's first frame"}, Moment{7, 60, "level 7, a second in"}}) {
        std::filesystem::remove_all(store);
        auto shipped = frameOf(m, true, dir, HB_RASTER_DIR, store);
        if (m.scene == 0) {
            std::string made;
            if (std::filesystem::exists(store))
                for (const auto& f : std::filesystem::directory_iterator(store))
                    made += " " + f.path().filename().string();
            EXPECT_TRUE(made.empty()) << m.what << ": rasterised what the game ships:" << made;
        }
        auto rasterised = frameOf(m, true, dir);
        ASSERT_TRUE(shipped->loaded() && rasterised->loaded()) << m.what;
        EXPECT_EQ(differing(*shipped, *rasterised), 0) << m.what;
    }
#endif
}
