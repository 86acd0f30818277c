/*
 * Checks Ogg Vorbis output from three sides: which changes audibleDifferences reports, whether a
 * loop comes through encoding and decoding without any, and whether the command refuses a sound
 * that does not. One drone, rendered in memory from JSON, feeds the first two tests; the third
 * runs the command on files in a scratch folder. The first test gives weight to the second, whose
 * empty report means something only if real damage would be named.
 */
#include "soundgen/cli.h"
#include "soundgen/measures.h"
#include "soundgen/recipe_parser.h"
#include "soundgen/renderer.h"
#include "soundgen/vorbis.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace soundgen::test {
namespace {

std::vector<std::int16_t> renderText(const std::string& json)
{
    return renderRecipe(parseRecipe(nlohmann::json::parse(json), "fixture.json", "fixture"));
}

// A drone with a bright buzz on a low hum, looping without a seam: it has
// energy on both sides of 300 Hz, a level, a peak and a seam to lose.
const char* const droneRecipe = R"({"loop": true, "duration": 0.5, "crossfade": 0.05, "peakDb": -3,
    "voices": [{"wave": "sine", "freq": 110.3}, {"wave": "saw", "freq": 883.1, "gain": 0.3}]})";

struct Change {
    const char* what;
    std::function<void(std::vector<std::int16_t>&)> apply;
    const char* named;  // what audibleDifferences must name; empty: nothing
};

// Clamps before narrowing, since a boosted crest may not fit 16 bits. The drone peaks at -3 dB,
// about 23197; 6 dB is a gain of about 1.995, which would take that to about 46285, so the clamp
// flattens it at 32767.
void scale(std::vector<std::int16_t>& samples, double db)
{
    const double gain = std::pow(10.0, db / 20.0);
    for (std::int16_t& s : samples)
        s = static_cast<std::int16_t>(std::clamp(std::lround(s * gain), -32768L, 32767L));
}

const Change changes[] = {
    {"a copy", [](auto&) {}, ""},
    {"a tenth of a dB quieter", [](auto& s) { scale(s, -0.1); }, ""},
    {"1 dB quieter", [](auto& s) { scale(s, -1.0); }, "level (rms)"},
    {"one loud sample", [](auto& s) { s[1000] = 32000; }, "peak"},
    {"the top muffled",
     [](auto& s) {
         // A gentle low-pass: what a starved encoder does to the highs.
         double y = s[0];
         // y carries the filter's state from sample to sample, so the order matters. A factor of
         // 0.05 at 44100 Hz turns over near 360 Hz: the 110.3 Hz hum passes almost whole, while
         // the 883.1 Hz buzz loses more than half its height.
         for (std::int16_t& x : s) x = static_cast<std::int16_t>(std::lround(y += 0.05 * (x - y)));
     },
     "share above 300 Hz"},
    {"one sample short", [](auto& s) { s.pop_back(); }, "length"},
    {"louder until it clips", [](auto& s) { scale(s, 6.0); }, "clips"},
    {"the end cut off the wave",
     [](auto& s) {
         // Zeroing keeps the length, so only the sound at the seam changes. The start index needs
         // at least 40 samples, or the unsigned subtraction wraps.
         for (std::size_t i = s.size() - 40; i < s.size(); ++i) s[i] = 0;
     },
     "loop seam clicks"},
};

TEST(Encoding, AudibleChangesAreNamedAndInaudibleOnesPass)
{
    const std::vector<std::int16_t> original = renderText(droneRecipe);
    const SoundMeasures before = measureSound(original, true);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        std::vector<std::int16_t> changed = original;
        change.apply(changed);
        // The leading newline lets a name match only at the start of a line, the first line
        // included; a report without differences leaves just "\n".
        std::string found = "\n";
        found += audibleDifferences(before, measureSound(changed, true), true);
        if (*change.named == '\0') {
            EXPECT_EQ(found, "\n");
        } else {
            EXPECT_NE(found.find(std::string("\n") + change.named), std::string::npos) << found;
        }
    }
}

TEST(Encoding, OggVorbisKeepsALoopExactlyItsLengthAndSoundingTheSame)
{
    const std::vector<std::int16_t> original = renderText(droneRecipe);
    const std::string ogg = encodeOggVorbis(original);
    EXPECT_EQ(ogg, encodeOggVorbis(original)) << "the same sound gives the same bytes";
    // Half a second, the size of its WAV (2 bytes a sample) over four, or less:
    // a third of the file is the stream's headers.
    EXPECT_LT(ogg.size(), original.size() * 2 / 4);
    const std::vector<std::int16_t> decoded = decodeOggVorbis(ogg, "drone.ogg");
    // Vorbis codes in blocks, so an exact count is not a given, and extra samples would sound as a
    // gap at each repeat.
    ASSERT_EQ(decoded.size(), original.size());
    EXPECT_EQ(audibleDifferences(measureSound(original, true), measureSound(decoded, true), true),
              "");
    // A hundred bytes end inside the stream's headers, before any audio.
    EXPECT_THROW(decodeOggVorbis(ogg.substr(0, 100), "cut.ogg"), std::runtime_error);
}

TEST(Command, OggOutputIsWrittenOnlyWhenItSoundsLikeTheRecipe)
{
    testsupport::ScratchFolder scratch;
    const auto drone = scratch.write("drone.json", droneRecipe);
    std::ostringstream errors;
    ASSERT_EQ(runSoundgen({drone.string(), (scratch.path() / "drone.ogg").string()}, errors), 0)
        << errors.str();
    EXPECT_EQ(decodeOggVorbis(readBytes(scratch.path() / "drone.ogg"), "drone.ogg").size(), 22050U);

    // A full-scale square: the encoder's ripple would clip on every crest.
    const auto square = scratch.write(
        "square.json",
        R"({"peakDb": 0, "voices": [{"wave": "square", "freq": 440, "length": 0.3}]})");
    const auto output = scratch.path() / "square.ogg";
    // Emptied so that the checks below see this run's message alone.
    errors.str("");
    EXPECT_EQ(runSoundgen({square.string(), output.string()}, errors), 1);
    EXPECT_EQ(errors.str().rfind("soundgen: " + square.string() + ": encoded as Ogg Vorbis", 0), 0U)
        << errors.str();
    EXPECT_NE(errors.str().find("\nclips: "), std::string::npos) << errors.str();
    EXPECT_FALSE(std::filesystem::exists(output));

    errors.str("");
    EXPECT_EQ(runSoundgen({drone.string(), (scratch.path() / "drone.mp3").string()}, errors), 1);
    EXPECT_NE(errors.str().find("drone.mp3: expected a .wav or an .ogg file"), std::string::npos)
        << errors.str();
}

}  // namespace
}  // namespace soundgen::test
