// The first frame of the main menu as a first launch draws it (nothing in
// the player's art store): from the rasters made at build time, or from
// rasterising every piece of its art. Headless: the art is the same work in
// a window, where the first frame waits for it.
#include <benchmark/benchmark.h>

#include <memory>

#include "tests/live/LiveGame.h"

static void BM_FirstFrameOfTheMenu(benchmark::State& state) {
#ifndef HB_RASTER_DIR
    state.SkipWithError("this build makes no rasters");
    return;
#else
    for (auto _ : state) {
        state.PauseTiming();
        live::LiveGame::Options o;
        if (state.range(0) != 0) o.shippedArt = HB_RASTER_DIR;
        auto game = std::make_unique<live::LiveGame>(o);
        game->launch(0);
        state.ResumeTiming();
        game->makeArt();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
#endif
}
BENCHMARK(BM_FirstFrameOfTheMenu)->ArgName("shipped")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
