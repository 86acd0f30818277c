// The whole game played by autoplay, headless at the default frame time:
// from the main menu through levels 1 to 9 to the finale and home (target:
// under 1 s of wall time for the play-through).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "game/autoplay/Autoplay.h"
#include "tests/live/LiveGame.h"

namespace {

void BM_AutoplayPlayThrough(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();  // the content is read once per process in the game: not part of a play-through
        live::LiveGame::Options o;
        o.ads = state.range(0) != 0;
        auto g = std::make_unique<live::LiveGame>(o);
        std::vector<int> scenes;
        g->world().addListener([&](const eng::Event& e) {
            if (e.type == eng::EventType::Scene) scenes.push_back(e.index);
        });
        game::Autoplay hand(g->world(), o.seed);
        state.ResumeTiming();
        g->launch(0);
        while (!(scenes.size() > 1 && scenes.back() == 0)) {
            if (g->world().time().time > 900) throw std::runtime_error("autoplay did not come home within 900 s");
            hand.beforeFrame(g->frontEnd().adCloseButton(), g->pointer());
            g->step();
        }
        gameSeconds = g->world().time().time;
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = gameSeconds;
}
BENCHMARK(BM_AutoplayPlayThrough)->Arg(0)->Arg(1)->ArgName("ads")->Unit(benchmark::kMillisecond);

}  // namespace
