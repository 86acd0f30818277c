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
    {"click", 0.01, 0.2, false, -1.0},    {"tasksound", 0.3, 1.5, false, -1.0},
    {"yeee", 0.8, 2.5, false, -1.0},      {"nicesound", 0.8, 1.5, false, -1.0},
    {"goodsound", 0.8, 1.5, false, -1.0}, {"gsound", 0.8, 1.5, false, -1.0},
    {"wellsound", 0.8, 1.5, false, -1.0}, {"hamer", 0.2, 1.0, false, -1.0},
    {"buffsound", 1.8, 2.2, true, -1.0},  {"watersound", 1.5, 2.5, false, -1.0},
    {"mixsound", 2.7, 3.3, true, -1.0},   {"trucksound", 2.7, 3.3, true, -1.0},
    {"bgsound", 20.0, 40.0, true, -6.0},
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
        // The seam is no bigger than the steps the sound takes anyway.
        EXPECT_LE(loopSeamJump(samples), stepPercentile(samples, 0.999));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCue, CueRecipe, ::testing::ValuesIn(cues),
                         [](const auto& info) { return std::string(info.param.name); });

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
