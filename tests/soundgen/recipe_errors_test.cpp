/*
 * Checks what a user is told when a recipe or a command line is wrong, and what is left on disk. A
 * table of faulty recipes goes through loading and rendering, and each must raise a RecipeError
 * that names the file, the field and the problem. The command tests then go through runSoundgen
 * and look at its exit status (0 done, 1 a recipe failed, 2 wrong arguments), its error text and
 * the files it wrote. Each test that needs files works in its own scratch folder.
 */
#include "soundgen/cli.h"
#include "soundgen/recipe_error.h"
#include "soundgen/recipe_parser.h"
#include "soundgen/renderer.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace soundgen::test {
namespace {

// One faulty recipe and the error it must raise. The field has to match in full, while the problem
// need only occur somewhere in the message. An empty field stands for a fault of the whole file,
// such as broken JSON.
struct BadRecipe {
    const char* fault;
    std::string json;
    const char* field;    // the path the message must name
    const char* problem;  // words the message must hold
};

// Wraps one track in a 4/4 song of `bars` bars.
std::string song(const std::string& tracks, int bars = 1)
{
    // The tracks go in as raw JSON, so a caller can pass several joined by commas. The beats in a
    // bar are left to the parser's default of 4.
    return R"({"music": {"tempo": 120, "bars": )" + std::to_string(bars) + R"(, "tracks": [)" +
           tracks + "]}}";
}

// A track without fault that fills one bar, put first so that an error must point to the second
// track by its index.
const std::string tune = R"({"notes": "C4:4", "voices": [{"wave": "sine"}]})";

// Add new cases at the end: a command test below picks the misspelt field by its index, 4. The
// table must also stay below tune, which it copies from while the globals are being set up.
const std::vector<BadRecipe> badRecipes = {
    {"not JSON", R"({"voices": [)", "", "not valid JSON"},
    {"neither voices nor music", "{}", "voices/music", "either"},
    {"unknown wave", R"({"voices": [{"wave": "sin", "freq": 440, "length": 1}]})", "voices[0].wave",
     "'sin'"},
    {"missing frequency", R"({"voices": [{"wave": "sine", "length": 1}]})", "voices[0].freq",
     "missing"},
    {"misspelt field", R"({"voices": [{"wave": "sine", "freq": 440, "length": 1, "gian": 1}]})",
     "voices[0].gian", "not a known field"},
    {"sustain above 1",
     R"({"voices": [{"wave": "sine", "freq": 440, "length": 1, "adsr": [0, 0, 2, 0]}]})",
     "voices[0].adsr[2]", "between 0 and 1"},
    {"filter without cutoff",
     R"({"voices": [{"wave": "noise", "length": 1}, {"wave": "noise", "length": 1,
         "filter": {"type": "lowpass"}}]})",
     "voices[1].filter.cutoff", "missing"},
    {"wrong type", R"({"music": {"tempo": "fast", "tracks": []}})", "music.tempo", "number"},
    {"unknown note", song(R"({"notes": "C4 H4:3", "voices": [{"wave": "sine"}]})"),
     "music.tracks[0].notes", "'H4'"},
    {"bar a beat short", song(R"({"notes": "C4:4 | D4:3 |", "voices": [{"wave": "sine"}]})", 2),
     "music.tracks[0].notes", "bar 2 lasts 3 beats, not 4"},
    {"pattern that does not fit the song",
     song(tune + R"(, {"steps": "x.x.x.", "voices": [{"wave": "noise", "length": 0.1}]})"),
     "music.tracks[1].steps", "whole number"},
    {"Hz in a note track", song(R"({"notes": "C4:4", "voices": [{"wave": "sine", "freq": 440}]})"),
     "music.tracks[0].voices[0].freq", "ratio"},
    {"loop without duration", R"({"loop": true, "voices": [{"wave": "noise"}]})", "duration",
     "missing"},
    {"crossfade over half the loop",
     R"({"loop": true, "duration": 1, "crossfade": 0.6, "voices": [{"wave": "noise"}]})",
     "crossfade", "at most half"},
    {"all silent", R"({"voices": [{"wave": "sine", "freq": 440, "length": 1, "gain": 0}]})",
     "voices", "silent"},
};

TEST(RecipeErrors, MessageNamesTheFileAndTheField)
{
    testsupport::ScratchFolder scratch;
    for (const BadRecipe& bad : badRecipes) {
        const auto file = scratch.write("bad.json", bad.json);
        try {
            // Loading and rendering share the try, as a fault may be found at either stage.
            renderRecipe(loadRecipe(file));
            // Reached only when nothing was thrown. ADD_FAILURE records it and lets the remaining
            // cases run, where FAIL would leave the test.
            ADD_FAILURE() << bad.fault << ": accepted";
        } catch (const RecipeError& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.field(), bad.field) << bad.fault << ": " << message;
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0U) << bad.fault << ": " << message;
            EXPECT_NE(message.find(bad.problem), std::string::npos) << bad.fault << ": " << message;
        }
    }
}

TEST(Command, BadRecipeFailsWithOneLineAndWritesNothing)
{
    testsupport::ScratchFolder scratch;
    const auto recipe = scratch.write("typo.json", badRecipes[4].json);
    const auto output = scratch.path() / "typo.wav";
    std::ostringstream errors;
    EXPECT_EQ(runSoundgen({recipe.string(), output.string()}, errors), 1);
    // Compared as a whole, so a second line or a usage text after the message would fail too.
    EXPECT_EQ(errors.str(), "soundgen: " + recipe.string() +
                                ": voices[0].gian: is not a known field (check its spelling)\n");
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST(Command, AllRendersEveryRecipeOfTheFolderUnderItsOwnName)
{
    testsupport::ScratchFolder scratch;
    scratch.write("beep.json", R"({"voices": [{"wave": "sine", "freq": 440, "length": 0.1}]})");
    scratch.write("hiss.json", R"({"voices": [{"wave": "noise", "length": 0.1}]})");
    scratch.write("notes.txt", "not a recipe");
    std::ostringstream errors;
    // The out folder does not exist yet, so the command has to create it. It lies inside the
    // recipe folder, next to a text file that must be passed over.
    ASSERT_EQ(
        runSoundgen({"--all", scratch.path().string(), (scratch.path() / "out").string()}, errors),
        0)
        << errors.str();
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "out" / "beep.wav"));
    EXPECT_TRUE(std::filesystem::exists(scratch.path() / "out" / "hiss.wav"));
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "out" / "notes.wav"));
}

TEST(Command, WrongArgumentsPrintUsage)
{
    std::ostringstream errors;
    // No file of this name is written first: the number of arguments alone must lead to the usage
    // text and status 2.
    EXPECT_EQ(runSoundgen({"only-one.json"}, errors), 2);
    EXPECT_NE(errors.str().find("usage: soundgen RECIPE.json OUT.wav"), std::string::npos);
}

}  // namespace
}  // namespace soundgen::test
