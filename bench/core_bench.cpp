/*
 * Times two costs of the engine core without a window: finding an object by name in a large world,
 * and stepping a frame while behaviours and tweens run. Both benchmarks build their world before
 * the timed loop, so only the lookup or the step is measured.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/headless/Harness.h"
#include "engine/tween/TweenService.h"

using namespace eng;

namespace {

class Spinner : public Bound<Spinner> {
public:
    static constexpr const char* className = "Spinner";
    static void bind(Binder<Spinner>&) {}
    void update() override { object().rotateSelf({0, 0, 1}); }
};

// "o7": appended, since GCC 12 at -O3 takes `"o" + std::to_string(i)` for an
// overlapping copy (a false -Wrestrict).
std::string numbered(const char* prefix, int i) { return std::string(prefix).append(std::to_string(i)); }

}  // namespace

// Find by name among 5,000 objects.
static void BM_FindByName(benchmark::State& state) {
    World w(Platform{});
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) names.push_back("object" + std::to_string(i));
    for (const auto& n : names) w.create(n);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.tryFind(names[i]));
        // 7919 shares no factor with 5000, so the stride reaches every name once before repeating,
        // out of creation order: 0, 2919, 838 and so on.
        i = (i + 7919) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindByName);

// One frame of a scene of 500 objects, 100 behaviours and 200 tweens.
static void BM_FrameStep(benchmark::State& state) {
    Harness h;
    h.load([](World& w) {
        for (int i = 0; i < 500; ++i) {
            Object& o = w.create(numbered("o", i));
            // Twenty objects a row: i = 47 is row 2, column 7, at x -1.5, y -2.6.
            const int row = i / 20, column = i % 20;
            o.setPosition({static_cast<float>(column) * 0.5f - 5, static_cast<float>(row) * 0.2f - 3, 0});
            if (i < 100) o.add<Spinner>();
        }
    });
    h.step();
    World& w = h.world();
    for (int i = 0; i < 200; ++i) {
        // Tweens go to objects 100 to 299, so none shares an object with a Spinner.
        Object& o = w.find(numbered("o", i + 100));
        // Ping-pong keeps the two-second moves running however many iterations are timed.
        eng::tweens(w).move(o, {"x", 5.0, "time", 2.0, "easetype", "linear", "looptype", "pingPong"});
    }
    h.step();
    for (auto _ : state) h.world().step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);
