#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/live/LiveGame.h"
#include "tests/sdl/SdlTestSupport.h"

namespace {

struct Moment {
    int scene;
    int frames;  // stepped after the scene began
    const char* what;
};

struct Shape {
    int width = 1280, height = 720;
};

// The game in a window drawn as `thrifty` says (and from the shipped
// rasters, when given, keeping what it rasterises in `store`): one window for
// every moment, since each window a test opens is one more chance for a busy
// display to refuse it; one at a time, as the game has it.
class Player {
public:
    explicit Player(bool thrifty, std::string shipped = "", std::string store = "", Shape shape = {}) {
        live::LiveGame::Options o;
        o.window = true;
        o.width = shape.width;
        o.height = shape.height;
        o.ads = true;  // the banner too
        o.fewerPixels = o.skipUnchangedFrames = thrifty;
        o.shippedArt = std::move(shipped);
        o.artStore = std::move(store);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_VSYNC", "0", 1);  // unpaced: the frames run as fast as they can
        game_ = std::make_unique<live::LiveGame>(o);
        unsetenv("SDL_RENDER_VSYNC");
        game_->launch(0);
    }
    // The frame a player sees that many frames into the scene, loaded now.
    std::unique_ptr<sdltest::Png> frameAt(const Moment& m, const testsupport::ScratchFolder& dir) {
        if (m.scene != 0 || shots_ > 0) game_->world().loadSceneNow(m.scene);
        for (int k = 0; k < m.frames; ++k) game_->step();
        std::string file = (dir.path() / ("shot" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                                          std::to_string(shots_++) + ".png"))
                               .string();
        std::string error;
        EXPECT_TRUE(game_->screenshot(file, error)) << error;
        return std::make_unique<sdltest::Png>(file);
    }

private:
    std::unique_ptr<live::LiveGame> game_;
    int shots_ = 0;
};

[[maybe_unused]] int differing(const sdltest::Png& a, const sdltest::Png& b) {  // not where no rasters are made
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
// tolerance in every pixel. In the default window, and in windows of shapes
// beyond the view's widest and tallest, where a letterbox shows.
TEST(WindowFrontEnd, TheScenesLookTheSameDrawnWithFewerPixels) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test runs it under xvfb-run)";
    testsupport::ScratchFolder dir;
    const std::vector<Moment> moments{{0, 300, "the menu, the title down"},
                                      {1, 240, "level 1, the ball"},
                                      {7, 300, "level 7, the back wall waits"},
                                      {9, 400, "level 9, the kitchen"},
                                      {10, 200, "the finale"}};
    const std::vector<Moment> letterboxed{{0, 300, "the menu, the title down"},
                                          {7, 300, "level 7, the back wall waits"}};
    for (const auto& [shape, at] : std::vector<std::pair<Shape, std::vector<Moment>>>{
             {{1280, 720}, moments}, {{800, 800}, letterboxed}, {{1600, 560}, letterboxed}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        std::vector<std::unique_ptr<sdltest::Png>> thrifty, full;
        {
            Player player(true, "", "", shape);
            for (const Moment& m : at) thrifty.push_back(player.frameAt(m, dir));
        }
        {
            Player player(false, "", "", shape);
            for (const Moment& m : at) full.push_back(player.frameAt(m, dir));
        }
        for (size_t i = 0; i < at.size(); ++i) {
            const Moment& m = at[i];
            const sdltest::Png *shot = thrifty[i].get(), *drawn = full[i].get();
            ASSERT_TRUE(shot->loaded() && drawn->loaded()) << m.what;
            int off = 0, worst = 0, black = 0;
            for (int y = 0; y < drawn->height(); ++y)
                for (int x = 0; x < drawn->width(); ++x) {
                    sdltest::Rgba p = shot->at(x, y), q = drawn->at(x, y);
                    int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                    off += d > 0;
                    worst = std::max(worst, d);
                    black += q == sdltest::kBlack;
                }
            int pixels = drawn->width() * drawn->height();
            EXPECT_LT(black, pixels / 100) << m.what << ": the scene is drawn, not an empty window";
            EXPECT_LE(worst, 6) << m.what << ": " << off << " pixels differ";
            EXPECT_LT(off, pixels / 1000) << m.what << ": pixels that differ at all";
        }
    }
}

// A first launch draws its menu from the rasters made at build time, and
// the very pixels of the art rasterised: its first frame rasterises nothing
// (the player's art store stays empty) and looks as the same frame drawn
// from rasterising every piece. A level, whose art is not shipped, is
// rasterised as it comes, to the same pixels as without shipped rasters.
TEST(WindowFrontEnd, AFirstLaunchDrawsTheShippedRastersAsTheArtItself) {
#ifndef HB_RASTER_DIR
    GTEST_SKIP() << "this build makes no rasters (the sanitizers' build)";
#else
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (make test runs it under xvfb-run)";
    testsupport::ScratchFolder dir;
    std::string store = (dir.path() / "store").string();
    const std::vector<Moment> moments{{0, 0, "the menu's first frame"}, {7, 60, "level 7, a second in"}};
    std::vector<std::unique_ptr<sdltest::Png>> shipped, rasterised;
    {
        Player player(true, HB_RASTER_DIR, store);
        shipped.push_back(player.frameAt(moments[0], dir));
        std::string made;
        if (std::filesystem::exists(store))
            for (const auto& f : std::filesystem::directory_iterator(store)) made += " " + f.path().filename().string();
        EXPECT_TRUE(made.empty()) << moments[0].what << ": rasterised what the game ships:" << made;
        shipped.push_back(player.frameAt(moments[1], dir));
    }
    {
        Player player(true);
        for (const Moment& m : moments) rasterised.push_back(player.frameAt(m, dir));
    }
    for (size_t i = 0; i < moments.size(); ++i) {
        ASSERT_TRUE(shipped[i]->loaded() && rasterised[i]->loaded()) << moments[i].what;
        EXPECT_EQ(differing(*shipped[i], *rasterised[i]), 0) << moments[i].what;
    }
#endif
}
