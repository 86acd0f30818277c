// Which seed the grown-up's gate draws its sums from, as the command line
// and the kind of run decide it; the entropy a launch would draw is passed in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Random.h"
#include "game/framework/GateCheck.h"

namespace {

app::Options parsed(std::vector<const char*> args) {
    args.insert(args.begin(), "housebuild");
    std::string error;
    auto o = app::parseOptions(static_cast<int>(args.size()), args.data(), error);
    EXPECT_TRUE(o) << error;
    return o.value_or(app::Options{});
}

// The first sum a gate of that seed asks.
std::string gateFirstSum(unsigned long long seed) {
    eng::Random random(seed);
    game::GateCheck q = game::GateCheck::ask(random);
    return std::to_string(q.first()) + " + " + std::to_string(q.second());
}

}  // namespace

// Two launches of a window without --seed draw two entropies: their first
// sums differ, where a fixed seed would ask 30 + 9 every time.
TEST(GateSeed, AWindowWithoutSeedAsksAnotherFirstSumEachLaunch) {
    app::Options window = parsed({});
    EXPECT_EQ(app::gateSeed(window, 0x5eed0001), 0x5eed0001u);
    EXPECT_EQ(app::gateSeed(window, 0x5eed0002), 0x5eed0002u);
    EXPECT_NE(gateFirstSum(app::gateSeed(window, 0x5eed0001)), gateFirstSum(app::gateSeed(window, 0x5eed0002)));
    EXPECT_EQ(gateFirstSum(1), "30 + 9");  // --seed's default, which a headless run keeps
}

// Headless runs and runs with --seed keep the gate on --seed's value, whatever
// a launch's entropy; --gate-seed wins over both.
TEST(GateSeed, HeadlessSeededAndGivenRunsIgnoreTheEntropy) {
    struct Case {
        std::vector<const char*> args;
        unsigned long long seed;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--frames", "1"}, 1},
        {{"--headless", "--frames", "1", "--seed", "5"}, 5},
        {{"--seed", "5"}, 5},
        {{"--seed", "1"}, 1},  // given, even as the default's value
        {{"--gate-seed", "7"}, 7},
        {{"--seed", "5", "--gate-seed", "7"}, 7},
        {{"--headless", "--frames", "1", "--gate-seed=0"}, 0},
        {{"--gate-seed", "18446744073709551615"}, 18446744073709551615ULL},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        app::Options o = parsed(cases[i].args);
        for (unsigned long long entropy : {0ULL, 99ULL})
            EXPECT_EQ(app::gateSeed(o, entropy), cases[i].seed) << "case " << i;
    }
    // The world's seed is --seed's alone.
    EXPECT_EQ(parsed({"--gate-seed", "7"}).seed, 1u);
}
