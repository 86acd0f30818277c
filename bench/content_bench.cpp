#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/SceneFile.h"
#include "engine/content/TypeRegistry.h"
#include "game/GameClasses.h"

using namespace eng;

namespace {

// A scene file of `count` crates as the peer workload writes them (a sprite
// and two looping tweens each), in a folder of its own.
std::filesystem::path writeCrates(int count) {
    auto dir = std::filesystem::temp_directory_path() / ("hb_bench_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "00-crates.json";
    std::ofstream out(file, std::ios::binary);
    out << "{ \"buildIndex\": 0, \"objects\": [\n";
    for (int i = 0; i < count; ++i) {
        int column = i % 20, row = i / 20;
        out << (i ? ",\n" : "") << "  { \"name\": \"crate" << i << "\", \"pos\": [" << column * 0.56 - 5.32 << ", "
            << row * 0.05 << "], \"sprite\": { \"frame\": \"bench/crate\" },\n"
            << "    \"behaviours\": [{ \"class\": \"LoopTween\", \"kind\": \"move\", \"by\": [0, -0.4], \"time\": 1.0, "
               "\"easetype\": \"easeOutBounce\" },\n"
            << "                   { \"class\": \"LoopTween\", \"kind\": \"rotate\", \"by\": [0, 0, 180], \"time\": "
               "1.5, \"easetype\": \"easeOutBounce\" }] }";
    }
    out << "\n] }\n";
    return file;
}

}  // namespace

// Reading and checking a scene file of 1,000 crates (about 330 KB): what a
// start spends on each object of its scenes before building it.
static void BM_ReadSceneFile(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto file = writeCrates(count);
    TypeRegistry classes;
    game::registerGameClasses(classes);
    for (auto _ : state) benchmark::DoNotOptimize(SceneFile::load(file, classes));
    state.SetItemsProcessed(state.iterations() * count);
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_ReadSceneFile)->Arg(1000)->Unit(benchmark::kMillisecond);
