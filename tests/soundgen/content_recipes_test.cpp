#include "soundgen/measures.h"
#include "soundgen/note_pattern.h"
#include "soundgen/recipe_parser.h"
#include "soundgen/renderer.h"

#include "signal_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

namespace soundgen::test {
namespace {

const std::filesystem::path recipeDir = SOUNDGEN_RECIPE_DIR;

// Every cue the game plays, with the length a player should hear.
struct Cue {
    const char* name;
    double shortest;  // seconds
    double longest;
    bool loops;
    double peakDb;  // effects sit clearly above the music
};

const Cue cues[] = {
    {"click", 0.01, 0.2, false, -1.0},
    {"tasksound", 0.3, 1.5, false, -1.0},
    {"yeee", 0.8, 2.5, false, -1.0},
    {"nicesound", 0.8, 1.5, false, -1.0},
    {"goodsound", 0.8, 1.5, false, -1.0},
    {"gsound", 0.8, 1.5, false, -1.0},
    {"wellsound", 0.8, 1.5, false, -1.0},
    {"hamer", 0.2, 1.0, false, -1.0},
    {"buffsound", 1.8, 2.2, true, -1.0},
    {"watersound", 1.5, 2.5, false, -1.0},
    {"mixsound", 2.7, 3.3, true, -1.0},
    {"trucksound", 2.7, 3.3, true, -1.0},
    {"bgsound", 20.0, 40.0, true, -6.0},
    // The answers to a touch that moves nothing on: softer than the cues of success.
    {"tryagain", 0.25, 0.6, false, -5.0},
    {"boop", 0.08, 0.3, false, -7.0},
    {"tock", 0.04, 0.2, false, -6.0},
};

// Names the cue in test output rather than dumping its bytes.
void PrintTo(const Cue& cue, std::ostream* out) { *out << cue.name; }

class CueRecipe : public ::testing::TestWithParam<Cue> {};

TEST_P(CueRecipe, RendersAtItsLengthAndLevel)
{
    const Cue& cue = GetParam();
    const Recipe recipe = loadRecipe(recipeDir / (std::string(cue.name) + ".json"));
    const std::vector<std::int16_t> samples = renderRecipe(recipe);
    EXPECT_GE(seconds(samples), cue.shortest);
    EXPECT_LE(seconds(samples), cue.longest);
    EXPECT_EQ(recipe.loop, cue.loops);
    EXPECT_NEAR(peakOf(samples), std::pow(10.0, cue.peakDb / 20.0) * 32767.0, 1.0);
    if (cue.loops) {
        // The seam is no bigger than the steps the sound takes anyway, and the
        // level does not fall there: the loop neither clicks nor breathes.
        EXPECT_LE(loopSeamJump(samples), stepPercentile(samples, 0.999));
        EXPECT_LE(loopSeamDipDb(samples), seamDipToleranceDb);
        EXPECT_EQ(seamFaults(measureSound(samples, true)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCue, CueRecipe, ::testing::ValuesIn(cues),
                         [](const auto& info) { return std::string(info.param.name); });

// What a phone's speaker keeps of an effect: its energy above 300 Hz. Every
// effect keeps most of its sound there, so that the truck, the mixer and the
// hammer's thud are heard over the music on a phone.
TEST(ContentRecipes, EffectsKeepTheirEnergyWhereAPhoneSpeakerPlaysIt)
{
    for (const char* name : {"click", "yeee", "hamer", "buffsound", "watersound", "mixsound",
                             "trucksound", "tryagain", "boop", "tock"}) {
        SCOPED_TRACE(name);
        const std::vector<std::int16_t> samples =
            renderRecipe(loadRecipe(recipeDir / (std::string(name) + ".json")));
        EXPECT_GT(shareAboveDb(samples, 300.0), -6.0);
    }
}

// "hamer" plays as a swing starts (the ball's reaches the wall 16 frames
// later, 0.267 s, the hammer's 17 frames later, 0.283 s): its impact is heard
// between the two, within half a frame of each, not at once. Level 1's test
// holds the dust to the same frames.
TEST(ContentRecipes, TheStrikeIsHeardWhenTheBlowLands)
{
    const std::vector<std::int16_t> samples = renderRecipe(loadRecipe(recipeDir / "hamer.json"));
    const double onset = onsetSeconds(samples, 20.0);
    EXPECT_GE(onset, 16.0 / 60 - 0.5 / 60);
    EXPECT_LE(onset, 17.0 / 60 - 0.5 / 60 + 0.001);
}

// The jingles that start in the same frame as the task chime (a praise cue
// and "tasksound" at a level's end) keep to the tones of its chord, C major,
// so that the two never clash.
TEST(ContentRecipes, JinglesThatStartTogetherKeepToOneChord)
{
    for (const char* name : {"tasksound", "goodsound", "gsound", "wellsound", "nicesound"}) {
        const nlohmann::json music =
            nlohmann::json::parse(std::ifstream(recipeDir / (std::string(name) + ".json")))
                .at("music");
        for (const nlohmann::json& track : music.at("tracks")) {
            if (!track.contains("notes")) continue;  // drums have no pitch
            SCOPED_TRACE(std::string(name) + ", track " + track.value("name", ""));
            const Pattern notes =
                parseNotes(track.at("notes").get<std::string>(), music.value("beatsPerBar", 4.0));
            for (const NoteEvent& e : notes.events)
                for (const double f : e.frequencies) {
                    const long semitone =
                        std::lround(12.0 * std::log2(f / 261.6256));  // from middle C
                    const long degree = ((semitone % 12) + 12) % 12;
                    EXPECT_TRUE(degree == 0 || degree == 4 || degree == 7)
                        << f << " Hz at beat " << e.beat;
                }
        }
    }
}

TEST(ContentRecipes, MusicIsAWholeNumberOfBeats)
{
    const nlohmann::json document =
        nlohmann::json::parse(std::ifstream(recipeDir / "bgsound.json"));
    const nlohmann::json& music = document.at("music");
    const double beats = music.value("beatsPerBar", 4.0) * music.at("bars").get<double>();
    const Recipe recipe = loadRecipe(recipeDir / "bgsound.json");
    EXPECT_EQ(beats, std::round(beats));
    EXPECT_DOUBLE_EQ(recipe.loopSeconds, beats * 60.0 / music.at("tempo").get<double>());
}

TEST(ContentRecipes, RecipesBeyondTheCuesRenderToo)
{
    std::set<std::string> known;
    for (const Cue& cue : cues) known.insert(cue.name);
    for (const auto& entry : std::filesystem::directory_iterator(recipeDir)) {
        if (entry.path().extension() != ".json" || known.contains(entry.path().stem().string())) {
            continue;
        }
        const std::vector<std::int16_t> samples = renderRecipe(loadRecipe(entry.path()));
        EXPECT_GT(peakOf(samples), 0) << entry.path();
    }
}

}  // namespace
}  // namespace soundgen::test
