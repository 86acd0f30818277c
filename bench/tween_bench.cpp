// Cost of the tween service per running tween per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/tween/TweenService.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60;

// 10,000 objects, each with one move running; `extra` is added to every request.
void runMoves(benchmark::State& state, const eng::TweenArgs& extra) {
    eng::World world(eng::Platform{});
    eng::addEngineSystems(world);
    for (int i = 0; i < kTweens; ++i) {
        eng::Object& o = world.create("piece" + std::to_string(i));
        const int row = i / 100, column = i % 100;
        eng::TweenArgs request{"x",        static_cast<float>(column), "y", static_cast<float>(row),
                               "easetype", i % eng::kEaseCount};
        const auto& more = extra.entries();
        for (size_t k = 0; k + 1 < more.size(); k += 2) request.add(more[k], more[k + 1]);
        eng::tweens(world).move(o, request);
    }
    eng::TweenService& tweens = eng::tweens(world);
    for (auto _ : state) tweens.update(kDt);
    if (tweens.count() != kTweens) state.SkipWithError("tweens ended during the run");
    state.SetItemsProcessed(static_cast<int64_t>(kTweens) * state.iterations());
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(kTweens) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Hour-long moves: the plain per-frame cost (curve, lerp, set position).
void BM_TweenMoves(benchmark::State& state) { runMoves(state, {"time", 3600}); }
BENCHMARK(BM_TweenMoves)->Unit(benchmark::kMicrosecond);

// One-second ping-pongs: every 60th frame every tween ends a leg and completes.
void BM_TweenPingPongMoves(benchmark::State& state) { runMoves(state, {"time", 1, "looptype", "pingPong"}); }
BENCHMARK(BM_TweenPingPongMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
