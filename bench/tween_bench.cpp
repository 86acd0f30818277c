// Cost of the tween service per running tween per frame, against the plain
// loop that computes the same curves over arrays.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenService.h"

namespace {

constexpr int kTweens = 10000;
constexpr float kDt = 1.0f / 60;

// Tween i's curve: `only`, or every curve in turn (i modulo the curve count).
eng::Ease curveOf(int i, std::optional<eng::Ease> only) {
    return only ? *only : static_cast<eng::Ease>(i % eng::kEaseCount);
}

void countPerTween(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<int64_t>(kTweens) * state.iterations());
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(kTweens) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 10,000 objects, each with one move running; `extra` is added to every request.
void runMoves(benchmark::State& state, const eng::TweenArgs& extra, std::optional<eng::Ease> only = {}) {
    eng::World world(eng::Platform{});
    eng::addEngineSystems(world);
    for (int i = 0; i < kTweens; ++i) {
        eng::Object& o = world.create("piece" + std::to_string(i));
        const int row = i / 100, column = i % 100;
        eng::TweenArgs request{"x",        static_cast<float>(column),        "y", static_cast<float>(row),
                               "easetype", static_cast<int>(curveOf(i, only))};
        const auto& more = extra.entries();
        for (size_t k = 0; k + 1 < more.size(); k += 2) request.add(more[k], more[k + 1]);
        eng::tweens(world).move(o, request);
    }
    eng::TweenService& tweens = eng::tweens(world);
    for (auto _ : state) tweens.update(kDt);
    if (tweens.count() != kTweens) state.SkipWithError("tweens ended during the run");
    countPerTween(state);
}

// The floor the service is measured against: the same hour-long moves with
// the same curves as a plain loop over arrays, with no objects, ids, flags or
// completions. What BM_TweenMoves costs above this is the service's own.
void runPlainLoop(benchmark::State& state, std::optional<eng::Ease> only = {}) {
    struct Move {
        eng::Vec3 from, to;
        double elapsed = 0;
        float duration = 3600;
        eng::Ease ease = eng::Ease::OutExpo;
    };
    std::vector<Move> moves;
    for (int i = 0; i < kTweens; ++i) {
        const int row = i / 100, column = i % 100;
        moves.push_back({{}, {static_cast<float>(column), static_cast<float>(row), 0}, 0, 3600, curveOf(i, only)});
    }
    std::vector<eng::Vec3> positions(moves.size());
    for (auto _ : state) {
        for (size_t i = 0; i < moves.size(); ++i) {
            Move& m = moves[i];
            m.elapsed += kDt;
            const float p = eng::ease(m.ease, static_cast<float>(m.elapsed / m.duration));
            positions[i] = m.from + (m.to - m.from) * p;
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    countPerTween(state);
}

// Hour-long moves, every curve in turn: the plain per-frame cost (curve,
// lerp, set position).
void BM_TweenMoves(benchmark::State& state) { runMoves(state, {"time", 3600}); }
BENCHMARK(BM_TweenMoves)->Unit(benchmark::kMicrosecond);
void BM_PlainLoopMoves(benchmark::State& state) { runPlainLoop(state); }
BENCHMARK(BM_PlainLoopMoves)->Unit(benchmark::kMicrosecond);

// The same with one cheap curve for all, the bounce the peer workload uses:
// what is left is the service's walk, with hardly any curve in it.
void BM_TweenMovesOutBounce(benchmark::State& state) { runMoves(state, {"time", 3600}, eng::Ease::OutBounce); }
BENCHMARK(BM_TweenMovesOutBounce)->Unit(benchmark::kMicrosecond);
void BM_PlainLoopMovesOutBounce(benchmark::State& state) { runPlainLoop(state, eng::Ease::OutBounce); }
BENCHMARK(BM_PlainLoopMovesOutBounce)->Unit(benchmark::kMicrosecond);

// One-second ping-pongs: every 60th frame every tween ends a leg and completes.
void BM_TweenPingPongMoves(benchmark::State& state) { runMoves(state, {"time", 1, "looptype", "pingPong"}); }
BENCHMARK(BM_TweenPingPongMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
