#include "soundgen/note_pattern.h"
#include "soundgen/recipe_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace soundgen::test {
namespace {

TEST(NoteNames, PitchesFollowScientificNotation)
{
    const struct {
        const char* name;
        double hertz;
    } cases[] = {{"A4", 440.0},    {"C4", 261.626},  {"A0", 27.5},     {"C8", 4186.01},
                 {"F#5", 739.989}, {"Bb3", 233.082}, {"A#3", 233.082}, {"Cb4", 246.942}};
    for (const auto& c : cases) {
        const std::optional<double> hertz = noteFrequency(c.name);
        ASSERT_TRUE(hertz.has_value()) << c.name;
        EXPECT_NEAR(*hertz, c.hertz, 0.01) << c.name;
    }
    for (const char* bad : {"H4", "C9", "C", "c4", "C#", "E##4", ""}) {
        EXPECT_FALSE(noteFrequency(bad).has_value()) << bad;
    }
}

// Two bars of two beats at 120 bpm (0.5 s a beat): a two-beat tune that plays twice
// and a one-beat drum pattern that plays four times.
const char* const smallSong = R"({"loop": true, "music": {"tempo": 120, "beatsPerBar": 2, "bars": 2,
  "tracks": [
    {"name": "tune", "notes": "A4 C5+E5:0.5 r:0.5", "legato": 0.5,
     "voices": [{"wave": "sine"}, {"wave": "saw", "ratio": 2, "length": 0.1}]},
    {"name": "drum", "steps": "x.o.", "voices": [{"wave": "noise", "length": 0.05}]}]}})";

class SmallSong : public ::testing::Test {
protected:
    Recipe recipe = parseRecipe(nlohmann::json::parse(smallSong), "song.json", "song");

    // The voice of `wave` at `start` seconds and `freq` Hz, if the song has one.
    std::optional<Voice> find(Wave wave, double start, double freq) const
    {
        for (const Voice& voice : recipe.voices) {
            if (voice.wave == wave && std::abs(voice.start - start) < 1e-9 &&
                std::abs(voice.freq - freq) < 0.01) {
                return voice;
            }
        }
        return std::nullopt;
    }
};

TEST_F(SmallSong, LoopLastsTheSongsBeatsAtItsTempo)
{
    EXPECT_TRUE(recipe.loop);
    EXPECT_DOUBLE_EQ(recipe.loopSeconds, 2.0);
}

TEST_F(SmallSong, PatternsRepeatToFillTheSongAndChordsSoundEveryPitch)
{
    // tune: (A4 + two chord pitches) x 2 voices x 2 repeats; drum: 2 hits x 4 repeats.
    EXPECT_EQ(recipe.voices.size(), 12U + 8U);
    for (const double repeatStart : {0.0, 1.0}) {
        const auto a4 = find(Wave::Sine, repeatStart, 440.0);
        ASSERT_TRUE(a4) << repeatStart;
        EXPECT_DOUBLE_EQ(a4->length, 0.25);  // one beat at legato 0.5
        const auto octave = find(Wave::Saw, repeatStart, 880.0);
        ASSERT_TRUE(octave) << repeatStart;
        EXPECT_DOUBLE_EQ(octave->length, 0.1);  // its own length wins
        for (const double chordNote : {523.251, 659.255}) {
            const auto note = find(Wave::Sine, repeatStart + 0.5, chordNote);
            ASSERT_TRUE(note) << repeatStart << " " << chordNote;
            EXPECT_DOUBLE_EQ(note->length, 0.125);
        }
    }
}

TEST_F(SmallSong, DrumHitsFallOnTheirStepsAndSoftHitsAreQuieter)
{
    for (int hit = 0; hit < 8; ++hit) {
        const auto voice = find(Wave::Noise, hit * 0.25, 0.0);
        ASSERT_TRUE(voice) << hit;
        EXPECT_DOUBLE_EQ(voice->gain, hit % 2 == 0 ? 1.0 : 0.5) << hit;
    }
}

}  // namespace
}  // namespace soundgen::test
