#include "soundgen/measures.h"
#include "soundgen/recipe_parser.h"
#include "soundgen/renderer.h"

#include "signal_measures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace soundgen::test {
namespace {

std::vector<std::int16_t> renderFixture(const std::string& json)
{
    return renderRecipe(parseRecipe(nlohmann::json::parse(json), "fixture.json", "fixture"));
}

TEST(Loop, CrossfadedDroneIsExactlyTheLoopLongAndHasNoSeam)
{
    // 441.7 Hz does not fit a whole number of cycles into 0.5 s: cut plainly, the
    // loop would jump by most of the wave's height.
    const auto samples = renderFixture(R"({"loop": true, "duration": 0.5, "crossfade": 0.05,
        "voices": [{"wave": "sine", "freq": 441.7}]})");
    ASSERT_EQ(samples.size(), 22050U);
    EXPECT_LE(loopSeamJump(samples), stepPercentile(samples, 1.0));
}

TEST(Loop, NoteRingingPastTheEndIsHeardAtTheStart)
{
    // Starts 0.1 s before the end of a 1 s loop and is held 0.3 s: its last
    // 0.2 s belong over the first 0.2 s of the loop.
    const auto samples = renderFixture(R"({"loop": true, "duration": 1.0,
        "voices": [{"wave": "sine", "freq": 440, "start": 0.9, "length": 0.3}]})");
    ASSERT_EQ(samples.size(), 44100U);
    const std::vector<std::int16_t> start(samples.begin(), samples.begin() + 4410);
    const std::vector<std::int16_t> middle(samples.begin() + 22050, samples.begin() + 26460);
    EXPECT_GT(peakOf(start), peakOf(samples) / 2);
    EXPECT_EQ(peakOf(middle), 0);
    EXPECT_LE(loopSeamJump(samples), stepPercentile(samples, 1.0));
}

// The music's seam, as the synthesiser measures it: its last and first
// samples continue one another (a jump no bigger than the steps the tune
// takes anyway) and its level does not fall there. Before the pad rang over
// the seam, the last 50 ms were 43 dB under the median (a breath every 32 s)
// and the seam "continued" only from silence into silence.
TEST(Loop, TheMusicLoopsWithoutABreathAtItsSeam)
{
    const std::vector<std::int16_t> music =
        renderRecipe(loadRecipe(std::filesystem::path(SOUNDGEN_RECIPE_DIR) / "bgsound.json"));
    const SoundMeasures m = measureSound(music, true);
    EXPECT_LE(m.seamJump, m.seamAllowance);
    EXPECT_LE(m.seamDipDb, 12.0) << describe(m, true);
    const std::vector<std::int16_t> end(music.end() - 2205, music.end());
    EXPECT_GT(rmsDb(end), -40.0) << "something still sounds in the last 50 ms";
    EXPECT_EQ(seamFaults(m), "");
}

// A loop that fades out to its end jumps nothing at its seam, silence into
// silence, but breathes: the check names it; a note ringing over the seam
// mends it.
TEST(Loop, ALoopThatFadesOutBeforeItsEndBreathesAtItsSeam)
{
    const auto fading = renderFixture(R"({"loop": true, "duration": 1.0, "crossfade": 0,
        "voices": [{"wave": "sine", "freq": 440, "length": 0.85, "adsr": [0.005, 0, 1, 0.02]}]})");
    const SoundMeasures m = measureSound(fading, true);
    EXPECT_EQ(m.seamJump, 0);
    EXPECT_GT(m.seamDipDb, seamDipToleranceDb);
    EXPECT_NE(seamFaults(m).find("loop seam breathes: its level falls"), std::string::npos)
        << seamFaults(m);

    const auto ringing = renderFixture(R"({"loop": true, "duration": 1.0,
        "voices": [{"wave": "sine", "freq": 440, "length": 0.85, "adsr": [0.005, 0, 1, 0.02]},
                   {"wave": "sine", "freq": 330, "start": 0.8, "length": 0.3, "gain": 0.5}]})");
    EXPECT_EQ(seamFaults(measureSound(ringing, true)), "");
}

}  // namespace
}  // namespace soundgen::test
