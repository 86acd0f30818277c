#include "soundgen/recipe_parser.h"
#include "soundgen/renderer.h"

#include "signal_measures.h"

#include <gtest/gtest.h>

namespace soundgen::test {
namespace {

std::vector<std::int16_t> render(const std::string& json)
{
    return renderRecipe(parseRecipe(nlohmann::json::parse(json), "fixture.json", "fixture"));
}

TEST(Loop, CrossfadedDroneIsExactlyTheLoopLongAndHasNoSeam)
{
    // 441.7 Hz does not fit a whole number of cycles into 0.5 s: cut plainly, the
    // loop would jump by most of the wave's height.
    const auto samples = render(R"({"loop": true, "duration": 0.5, "crossfade": 0.05,
        "voices": [{"wave": "sine", "freq": 441.7}]})");
    ASSERT_EQ(samples.size(), 22050U);
    EXPECT_LE(loopSeamJump(samples), stepPercentile(samples, 1.0));
}

TEST(Loop, NoteRingingPastTheEndIsHeardAtTheStart)
{
    // Starts 0.1 s before the end of a 1 s loop and is held 0.3 s: its last
    // 0.2 s belong over the first 0.2 s of the loop.
    const auto samples = render(R"({"loop": true, "duration": 1.0,
        "voices": [{"wave": "sine", "freq": 440, "start": 0.9, "length": 0.3}]})");
    ASSERT_EQ(samples.size(), 44100U);
    const std::vector<std::int16_t> start(samples.begin(), samples.begin() + 4410);
    const std::vector<std::int16_t> middle(samples.begin() + 22050, samples.begin() + 26460);
    EXPECT_GT(peakOf(start), peakOf(samples) / 2);
    EXPECT_EQ(peakOf(middle), 0);
    EXPECT_LE(loopSeamJump(samples), stepPercentile(samples, 1.0));
}

}  // namespace
}  // namespace soundgen::test
