// What the window does to spare the battery, seen from the player's side: a
// frame whose picture would not change is left out, and a frame drawn with
// fewer pixels filled looks as one drawn in full.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace sdltest;

namespace {

// A window of 640 x 360 pixels, 100 pixels a world unit, the origin at pixel
// 320, 180 (SDL's offscreen driver without a display), with a camera.
struct WindowStage {
    explicit WindowStage(bool fewerPixels = true, bool ads = false) {
        bool display = std::getenv("DISPLAY") != nullptr;
        if (!display) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_VSYNC", "0", 1);  // no pacing: the test runs as fast as it can
        sdl::FrontEndOptions o;
        o.width = 640;
        o.height = 360;
        o.ads = ads;
        o.fewerPixels = fewerPixels;
        std::string error;
        frontEnd = sdl::FrontEnd::create(o, error);
        unsetenv("SDL_RENDER_VSYNC");
        if (!display) unsetenv("SDL_VIDEODRIVER");
        EXPECT_TRUE(frontEnd) << error;
        world = std::make_unique<World>(frontEnd->platform());
        addEngineSystems(*world);
        Object& cam = world->create("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.add<Camera>().orthoSize = 1.8f;
    }
    void frame(const std::string& name, int w, int h, const std::string& body) {
        fs::path file = dir.write(name + ".svg", svg(w, h, "", body));
        eng::sprites(*world).add(
            {name, {static_cast<float>(w) / 100, static_cast<float>(h) / 100}, {0.5f, 0.5f}, file.string()});
    }
    Sprite& place(const std::string& name, const std::string& frame, Vec3 at, int order) {
        Object& o = world->create(name);
        o.setPosition(at);
        Sprite& s = o.add<Sprite>();
        s.setFrame(frame);
        s.order = order;
        return s;
    }
    // One frame as the game loop runs it: poll, step, render, present.
    void run(bool keep = false) {
        InputState in;
        frontEnd->poll(in);
        world->step(1.0f / 60);
        frontEnd->render(*world, keep);
        frontEnd->present();
    }
    std::unique_ptr<Png> shoot() {
        run(true);
        std::string file = (dir.path() / ("shot" + std::to_string(shots++) + ".png")).string();
        std::string error;
        EXPECT_TRUE(frontEnd->screenshot(file, error)) << error;
        return std::make_unique<Png>(file);
    }

    testsupport::ScratchFolder dir;
    std::unique_ptr<sdl::FrontEnd> frontEnd;
    std::unique_ptr<World> world;
    int shots = 0;
};

const std::string kSquare = "<rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" fill=\"#ff0000\"/>";

}  // namespace

// A still scene is drawn once; every change a player could see draws the
// frame it happens in, and only that one, and a frame kept for a
// screenshot is always drawn.
TEST(WindowFrontEnd, AFrameIsDrawnOnlyWhenItsPictureWouldChange) {
    WindowStage stage(true, true);
    stage.frame("t/square", 40, 40, kSquare);
    stage.frame("t/other", 40, 40, "<circle cx=\"20\" cy=\"20\" r=\"20\" fill=\"#00ff00\"/>");
    eng::sprites(*stage.world).add({"t/dot", {0.1f, 0.1f}, {0.5f, 0.5f}, ""});
    stage.frontEnd->attach(*stage.world);
    Sprite& square = stage.place("square", "t/square", {0, 0, 0}, 0);
    Object& label = stage.world->create("label");
    label.setPosition({0, 1});
    Text& text = label.add<Text>();
    text.text = "Hi";
    ParticleSystem* dust = nullptr;
    stage.run();
    long drawn = stage.frontEnd->framesDrawn();
    EXPECT_EQ(drawn, 1);
    for (int k = 0; k < 5; ++k) stage.run();
    EXPECT_EQ(stage.frontEnd->framesDrawn(), drawn) << "a still scene is not drawn again";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes{
        {"moved by a hundredth of a pixel",
         [&] {
             square.object().setPosition({0.0001f, 0, 0});
         }},
        {"turned",
         [&] {
             square.object().setEulerAngles({0, 0, 10});
         }},
        {"scaled",
         [&] {
             square.object().setLocalScale({1.1f, 1, 1});
         }},
        {"tinted",
         [&] {
             square.color = {1, 0.5f, 1, 1};
         }},
        {"faded", [&] { square.color.a = 0.5f; }},
        {"another frame", [&] { square.setFrame("t/other"); }},
        {"mirrored", [&] { square.flipX = true; }},
        {"drawn larger",
         [&] {
             square.size = {0.6f, 0.4f};
         }},
        {"its texture scrolled",
         [&] {
             square.textureOffset = {0.25f, 0};
         }},
        {"drawn above another",
         [&] {
             stage.place("cover", "t/other", {0.1f, 0, 0}, 1);
         }},
        {"sorted below it", [&] { stage.world->find("cover").get<Sprite>()->order = -1; }},
        {"hidden", [&] { stage.world->find("cover").setActive(false); }},
        {"a text changed", [&] { text.text = "Hello"; }},
        {"a text coloured",
         [&] {
             text.color = {1, 0, 0, 1};
         }},
        {"a text moved",
         [&] {
             label.setPosition({0, 1.2f});
         }},
        {"particles",
         [&] {
             Object& o = stage.world->create("dust");
             dust = &o.add<ParticleSystem>();
             dust->frame = "t/dot";
             dust->burst = 3;
             dust->play();
         }},
        {"the overlay",
         [&] {
             graphics(*stage.world).overlay().push_back({"t/square", {1, 0, 0}});
         }},
        {"the banner shown", [&] { stage.frontEnd->ads().bannerShown = true; }},
        {"the interstitial card", [&] { stage.frontEnd->ads().interstitialShowing = true; }},
        {"the camera moved",
         [&] {
             stage.world->find("Main Camera").setPosition({0.5f, 0, -10});
         }},
    };
    for (const Change& c : changes) {
        c.make();
        stage.run();
        EXPECT_EQ(stage.frontEnd->framesDrawn(), drawn + 1) << c.what << ": drawn";
        if (dust && dust->isPlaying()) {
            // Moving particles change every frame until they are gone.
            dust->stop();
            for (int k = 0; k < 600 && !dust->particles().empty(); ++k) stage.run();
            ASSERT_TRUE(dust->particles().empty());
            stage.run();
        }
        drawn = stage.frontEnd->framesDrawn();
        stage.run();
        EXPECT_EQ(stage.frontEnd->framesDrawn(), drawn) << c.what << ": then still";
    }
    stage.run(true);
    EXPECT_EQ(stage.frontEnd->framesDrawn(), drawn + 1) << "kept for a screenshot";
}

// The ways of filling fewer pixels leave the picture as drawing everything
// in full does, within the window tests' tolerance: a sky's flat rows drawn
// as plain quads, copies that take only what shows of their textures (turned,
// mirrored, scaled, faded), rows hidden under an opaque ground left out, and
// a ground's opaque rows drawn without blending.
TEST(WindowFrontEnd, FillingFewerPixelsLeavesThePictureAsItWas) {
    const std::string sky =
        "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#3fa6ee\"/>"
        "<stop offset=\"1\" stop-color=\"#d6f1ff\"/></linearGradient></defs>"
        "<rect width=\"700\" height=\"400\" fill=\"url(#g)\"/>"
        "<path d=\"M0 300 C200 240 400 260 700 290 V400 H0 Z\" fill=\"#7ed65c\"/>";
    const std::string ground =
        "<path d=\"M0 30 C150 0 300 40 450 10 C550 0 650 20 700 30 V150 H0 Z\" fill=\"#5cc43a\" stroke=\"#4a2c17\" "
        "stroke-width=\"4\"/>";
    const std::string margins = "<circle cx=\"60\" cy=\"40\" r=\"25\" fill=\"#ffd23b\" stroke=\"#4a2c17\"/>";
    auto scene = [&](WindowStage& s) {
        s.frame("t/sky", 700, 400, sky);
        s.frame("t/ground", 700, 150, ground);
        s.frame("t/piece", 120, 80, margins);
        s.frame("t/bar", 700, 20, "<rect width=\"700\" height=\"20\" fill=\"#ffffff\"/>");
        s.frontEnd->attach(*s.world);
        s.place("sky", "t/sky", {0.013f, 0, 0}, -100);
        s.place("sun", "t/piece", {2, -1.3f, 0}, -90);      // half under the ground
        s.place("buried", "t/piece", {-1, -1.6f, 0}, -80);  // wholly under its opaque rows
        s.place("leaning", "t/piece", {1, -1.1f, 0}, -70).object().setEulerAngles({0, 0, 25});
        Sprite& g = s.place("ground", "t/ground", {0.004f, -1.25f, 0}, -50);
        g.object().setLocalScale({1, 1.3f, 1});
        s.place("faded", "t/bar", {0, 0.2f, 0}, 10).color = {1, 1, 1, 0.5f};       // hides nothing
        s.place("tinted", "t/bar", {0, -0.2f, 0}, 10).color = {0.2f, 0.4f, 1, 1};  // hides what is under it
        s.place("under tinted", "t/piece", {-2, -0.2f, 0}, 5);
        s.place("mirrored", "t/piece", {-2, 1, 0}, 20).flipX = true;
        s.place("large", "t/piece", {0.6f, 1.2f, 0}, 20).object().setLocalScale({1.7f, 1.7f, 1});
        s.place("faint", "t/piece", {2.2f, 1, 0}, 20).color = {1, 1, 1, 0.3f};
        Object& label = s.world->create("label");
        label.setPosition({0, 0.6f});
        label.add<Text>().text = "Built!";
        return s.shoot();
    };
    WindowStage thrifty(true), full(false);
    auto a = scene(thrifty), b = scene(full);
    ASSERT_TRUE(a->loaded() && b->loaded());
    int off = 0, worst = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x) {
            Rgba p = a->at(x, y), q = b->at(x, y);
            int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            off += d > 0;
            worst = std::max(worst, d);
        }
    EXPECT_LE(worst, 6) << off << " pixels differ";
    EXPECT_LT(off, 640 * 360 / 100) << "pixels that differ at all";
}
