/*
 * Renders small recipes to check that output depends on the recipe and its seed alone, and that a
 * one-shot has the right length, start and peak. The repeatability test goes through the command
 * and compares files; the others compare samples in memory.
 */
#include "soundgen/cli.h"
#include "soundgen/recipe_parser.h"
#include "soundgen/renderer.h"

#include "signal_measures.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace soundgen::test {
namespace {

std::vector<std::int16_t> renderJson(const std::string& json)
{
    return renderRecipe(parseRecipe(nlohmann::json::parse(json), "fixture.json", "fixture"));
}

// Noise, scattered copies and a sequenced drum: everything that uses the seed.
std::string noisyRecipe(int seed)
{
    return R"({"seed": )" + std::to_string(seed) + R"(, "voices": [
        {"wave": "noise", "length": 0.1},
        {"wave": "saw", "freq": 300, "length": 0.05,
         "scatter": {"count": 5, "spread": 0.1, "pitchSpread": 3, "gainSpread": 0.5}}]})";
}

TEST(Render, SameRecipeGivesTheSameFileBytes)
{
    testsupport::ScratchFolder scratch;
    const auto recipe = scratch.write("noisy.json", noisyRecipe(4));
    std::ostringstream errors;
    ASSERT_EQ(runSoundgen({recipe.string(), (scratch.path() / "a.wav").string()}, errors), 0);
    ASSERT_EQ(runSoundgen({recipe.string(), (scratch.path() / "b.wav").string()}, errors), 0);
    EXPECT_EQ(readBytes(scratch.path() / "a.wav"), readBytes(scratch.path() / "b.wav"));
}

TEST(Render, AnotherSeedGivesOtherNoise)
{
    // Passes if even one sample differs, so it shows that the seed reaches the sound, not that
    // each use of it does.
    EXPECT_NE(renderJson(noisyRecipe(4)), renderJson(noisyRecipe(5)));
}

TEST(Render, OneShotLastsUntilItsLastVoiceHasFadedAndStartsOnTime)
{
    // Held 0.2 s from 0.3 s, then a 0.1 s release: the sound ends at 0.6 s.
    const auto samples = renderJson(R"({"voices": [
        {"wave": "sine", "freq": 440, "start": 0.3, "length": 0.2, "adsr": [0.01, 0, 1, 0.1]}]})");
    // One sample of tolerance leaves room for rounding the end either way.
    EXPECT_NEAR(seconds(samples), 0.6, 1.0 / 44100.0);
    // 0.3 s at 44100 Hz is 13230 samples, all before the voice starts.
    const std::vector<std::int16_t> beforeStart(samples.begin(), samples.begin() + 13230);
    EXPECT_EQ(peakOf(beforeStart), 0);
    // 10^(-1/20) is about 0.89125, and times 32767 that rounds to 29204.
    EXPECT_EQ(peakOf(samples), 29204);  // -1 dBFS, the default peak level
}

}  // namespace
}  // namespace soundgen::test
