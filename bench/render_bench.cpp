#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/platform/sdl/FrontEnd.h"
#include "engine/runtime/EngineSystems.h"

namespace {

namespace fs = std::filesystem;

// Art in the game's style: rounded shapes with an outline and a second tone.
std::string pieceSvg(int w, int h, const char* fill, const char* shade) {
    auto n = [](int v) { return std::to_string(v); };
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(w) + "\" height=\"" + n(h) + "\">" +
           "<rect x=\"2\" y=\"2\" width=\"" + n(w - 4) + "\" height=\"" + n(h - 4) + "\" rx=\"18\" fill=\"" + fill +
           "\" stroke=\"#5a3a22\" stroke-width=\"4\"/>" + "<rect x=\"10\" y=\"" + n(h / 2) + "\" width=\"" + n(w - 20) +
           "\" height=\"" + n(h / 2 - 10) + "\" rx=\"12\" fill=\"" + shade + "\"/>" + "<circle cx=\"" + n(w / 2) +
           "\" cy=\"" + n(h / 3) + "\" r=\"" + n(h / 6) +
           "\" fill=\"#ffffff\" stroke=\"#5a3a22\" stroke-width=\"4\"/></svg>";
}

// 200 sprites over a 1280 x 720 stage: a tiled, scrolling backdrop and
// pieces of several frames, sizes, tints and flips, `turned` of them at an
// angle (a level turns a handful: the hammer, the ball, a rocking button).
class Scene {
public:
    explicit Scene(int turned = 10) {
        dir_ = fs::temp_directory_path() / ("render_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        eng::sdl::FrontEndOptions o;
        o.headless = true;
        o.width = 1280;
        o.height = 720;
        std::string error;
        frontEnd = eng::sdl::FrontEnd::create(o, error);
        if (!frontEnd) throw std::runtime_error(error);
        world = std::make_unique<eng::World>(frontEnd->platform());
        eng::addEngineSystems(*world);
        const char* fills[][2] = {{"#ffc21a", "#f29b00"},
                                  {"#4fb3ff", "#2a86d6"},
                                  {"#7bd23c", "#4ea51f"},
                                  {"#ff6f5b", "#d94a38"},
                                  {"#c58cff", "#9a5ee0"}};
        int sizes[][2] = {{120, 120}, {220, 90}, {90, 180}, {160, 160}, {60, 60}};
        for (int i = 0; i < 5; ++i)
            addFrame("piece" + std::to_string(i), sizes[i][0], sizes[i][1], fills[i][0], fills[i][1]);
        addFrame("sky", 400, 200, "#8fd3ff", "#b9e6ff");
        frontEnd->attach(*world);

        eng::Object& cam = world->create("Main Camera");
        cam.setPosition({0, 0, -10});
        cam.add<eng::Camera>();
        eng::Object& sky = world->create("sky");
        auto& backdrop = sky.add<eng::Sprite>();
        backdrop.setFrame("sky");
        backdrop.tiled = true;
        backdrop.size = {12, 6.4f};
        backdrop.textureOffset = {0.3f, 0};
        for (int i = 1; i < 200; ++i) {
            eng::Object& o =
                world->create(std::string("p").append(std::to_string(i)));  // not "p" + …: a false -Wrestrict at -O3
            o.setPosition({-5.5f + 11.0f * static_cast<float>((i * 37) % 100) / 100,
                           -3 + 6.0f * static_cast<float>((i * 53) % 100) / 100, static_cast<float>(i % 7)});
            if (i <= turned) o.setEulerAngles({0, 0, static_cast<float>(5 + (i * 13) % 350)});
            float s = 0.6f + 0.1f * static_cast<float>(i % 6);
            o.setLocalScale({s, s, 1});
            auto& sp = o.add<eng::Sprite>();
            sp.setFrame("piece" + std::to_string(i % 5));
            sp.order = i % 10;
            sp.color = {1, 1, 1, i % 9 == 0 ? 0.5f : 1.0f};
            sp.flipX = i % 4 == 1;
            pieces.push_back(&sp);
        }
    }
    ~Scene() {
        world.reset();
        frontEnd.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::unique_ptr<eng::sdl::FrontEnd> frontEnd;
    std::unique_ptr<eng::World> world;
    std::vector<eng::Sprite*> pieces;

private:
    void addFrame(const std::string& name, int w, int h, const char* fill, const char* shade) {
        fs::path file = dir_ / (name + ".svg");
        std::ofstream(file) << pieceSvg(w, h, fill, shade);
        eng::sprites(*world).add(
            {name, {static_cast<float>(w) / 100, static_cast<float>(h) / 100}, {0.5f, 0.5f}, file.string()});
    }
    fs::path dir_;
};

}  // namespace

// One frame of the 200-sprite scene with the software renderer, art already
// rasterised; the argument is how many of the sprites are turned.
static void BM_RenderFrame200Sprites(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.frontEnd->render(*scene.world);  // rasterise the art once
    for (auto _ : state) {
        scene.frontEnd->render(*scene.world);
        scene.frontEnd->present();
    }
    state.SetLabel("1280x720, software renderer");
}
BENCHMARK(BM_RenderFrame200Sprites)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// The same while every piece pulses (scale 1 to 1.1 and back): the size
// buckets keep the rasterising out of the frame.
static void BM_RenderFrame200SpritesPulsing(benchmark::State& state) {
    Scene scene;
    std::vector<float> base;
    for (auto* s : scene.pieces) base.push_back(s->object().localScale().x);
    int frame = 0;
    for (auto _ : state) {
        float pulse = 1 + 0.1f * static_cast<float>(frame++ % 30) / 30;
        for (size_t i = 0; i < scene.pieces.size(); ++i)
            scene.pieces[i]->object().setLocalScale({base[i] * pulse, base[i] * pulse, 1});
        scene.frontEnd->render(*scene.world);
        scene.frontEnd->present();
    }
}
BENCHMARK(BM_RenderFrame200SpritesPulsing)->Unit(benchmark::kMillisecond);

// The first frame: every frame of art rasterised at its size on screen.
static void BM_FirstFrame200Sprites(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        state.ResumeTiming();
        scene->frontEnd->render(*scene->world);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrame200Sprites)->Unit(benchmark::kMillisecond);
