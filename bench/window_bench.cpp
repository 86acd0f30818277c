// What the window does to spare the battery, frame by frame, in a real
// window (run under xvfb-run, as `make bench` does): the crates of the peer
// workload on their sky, drawn with fewer pixels filled or in full, and a
// still scene whose unchanged frames are left out or drawn. CPU is the
// whole process's, the software rasteriser's threads included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/platform/sdl/FrontEnd.h"
#include "engine/runtime/EngineSystems.h"

namespace {

namespace fs = std::filesystem;

// The crates of bench/peers (200 in a grid of 20 by 10 on the sky), in a
// 1280x720 window without vsync, none of them moving unless a benchmark moves them.
class Crates {
public:
    Crates(bool fewerPixels, bool skipUnchanged) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_VSYNC", "0", 1);  // unpaced: a frame costs what it costs
        eng::sdl::FrontEndOptions o;
        o.ads = false;
        o.fewerPixels = fewerPixels;
        o.skipUnchangedFrames = skipUnchanged;
        std::string error;
        frontEnd = eng::sdl::FrontEnd::create(o, error);
        unsetenv("SDL_RENDER_VSYNC");
        if (!frontEnd) return;
        world = std::make_unique<eng::World>(frontEnd->platform());
        eng::addEngineSystems(*world);
        fs::path art = fs::path(HB_SOURCE_DIR) / "bench/peers/housebuild/art/bench";
        eng::sprites(*world).add({"bench/sky", {12, 6.4f}, {0.5f, 0.5f}, (art / "sky.svg").string()});
        eng::sprites(*world).add({"bench/crate", {0.64f, 0.64f}, {0.5f, 0.5f}, (art / "crate.svg").string()});
        frontEnd->attach(*world);
        eng::Object& cam = world->create("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.add<eng::Camera>().orthoSize = 3.2f;
        auto& sky = world->create("sky").add<eng::Sprite>();
        sky.setFrame("bench/sky");
        sky.order = -1;
        for (int i = 0; i < 200; ++i) {
            eng::Object& c = world->create(std::string("crate").append(std::to_string(i)));
            int column = i % 20, row = i / 20;
            c.setPosition({-5.32f + 0.56f * static_cast<float>(column), 2.52f - 0.56f * static_cast<float>(row), 0});
            c.setEulerAngles({0, 0, static_cast<float>(i % 7) * 10});
            crates.push_back(&c.add<eng::Sprite>());
            crates.back()->setFrame("bench/crate");
        }
        frame();  // the art rasterised
    }
    void frame() {
        eng::InputState in;
        frontEnd->poll(in);
        frontEnd->render(*world, false);
        frontEnd->present();
    }

    std::unique_ptr<eng::sdl::FrontEnd> frontEnd;
    std::unique_ptr<eng::World> world;
    std::vector<eng::Sprite*> crates;
};

bool haveDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY")) return true;
    state.SkipWithError("needs a display (make bench runs it under xvfb-run)");
    return false;
}

}  // namespace

// One frame of 200 turning crates on the sky: 1 fills fewer pixels (the
// sky's plain rows, the crates' visible boxes), 0 fills them all.
static void BM_WindowFrame200Crates(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    Crates scene(state.range(0) != 0, true);
    if (!scene.frontEnd) return state.SkipWithError("no window");
    int k = 0;
    for (auto _ : state) {
        for (auto* c : scene.crates) c->object().setEulerAngles({0, 0, static_cast<float>(k % 360)});
        ++k;
        scene.frame();
    }
}
BENCHMARK(BM_WindowFrame200Crates)
    ->ArgName("fewerPixels")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One frame of the same crates standing still: 1 leaves the unchanged frame
// out (its digest is all it costs), 0 draws and presents it.
static void BM_WindowStillFrame(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    Crates scene(true, state.range(0) != 0);
    if (!scene.frontEnd) return state.SkipWithError("no window");
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_WindowStillFrame)
    ->ArgName("skipUnchanged")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
