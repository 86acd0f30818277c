/*
 * Turns the command's arguments into one of three jobs: rendering one recipe, rendering a folder
 * of them, or printing a report on a folder. In each job a recipe is loaded and rendered to 16-bit
 * samples, which then go out as WAV or through the Ogg Vorbis encoder and back, so that the sound
 * can be measured on both sides. Faults travel as exceptions up to runSoundgen, which turns them
 * into a message and an exit code. Nothing is kept between recipes, but a folder job ends at the
 * first one that throws.
 */
#include "soundgen/cli.h"

#include "soundgen/file_output.h"
#include "soundgen/measures.h"
#include "soundgen/recipe_parser.h"
#include "soundgen/renderer.h"
#include "soundgen/vorbis.h"
#include "soundgen/wav_writer.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace soundgen {
namespace {

namespace fs = std::filesystem;

struct Encoded {
    std::string bytes;
    SoundMeasures before, after;
};

// The sound as Ogg Vorbis, with the measures of what was synthesised and of
// what a player decodes.
Encoded encodeChecked(const Recipe& recipe, const std::vector<std::int16_t>& samples)
{
    Encoded e;
    e.bytes = encodeOggVorbis(samples);
    // Both sides are measured with the same loop flag, so the seam figures are filled in for both
    // or for neither.
    e.before = measureSound(samples, recipe.loop);
    e.after = measureSound(decodeOggVorbis(e.bytes, recipe.name + ".ogg"), recipe.loop);
    return e;
}

void renderFile(const fs::path& recipePath, const fs::path& outputPath)
{
    const Recipe recipe = loadRecipe(recipePath);
    const std::vector<std::int16_t> samples = renderRecipe(recipe);
    // A WAV holds the samples as rendered, so there is no encoding to compare, and this path
    // measures nothing, not even a loop's seam. The extension is compared exactly: .WAV is refused
    // below.
    if (outputPath.extension() == ".wav") {
        writeWavFile(outputPath, samples);
        return;
    }
    if (outputPath.extension() != ".ogg") {
        throw std::runtime_error(outputPath.string() +
                                 ": expected a .wav or an .ogg file to write");
    }
    // A cue that the encoder would change audibly fails the build rather
    // than ship changed, and so does a loop whose seam clicks or breathes.
    const Encoded e = encodeChecked(recipe, samples);
    // The seam is judged before encoding first, so that a fault already in the synthesis is
    // reported as the recipe's and not blamed on the encoder.
    if (const std::string seam = recipe.loop ? seamFaults(e.before) : ""; !seam.empty()) {
        throw std::runtime_error(recipe.file + ": as synthesised, " + seam +
                                 "(synthesised: " + describe(e.before, true) + ")");
    }
    const std::string differences = audibleDifferences(e.before, e.after, recipe.loop);
    if (!differences.empty()) {
        throw std::runtime_error(
            recipe.file + ": encoded as Ogg Vorbis, the sound would change audibly:\n" +
            differences + "(synthesised: " + describe(e.before, recipe.loop) + ")");
    }
    // Reached only when both checks came back empty, so a cue that fails leaves an output file
    // from an earlier run as it was.
    writeFileAtomically(outputPath, e.bytes);
}

std::vector<fs::path> recipesIn(const fs::path& recipes)
{
    if (!fs::is_directory(recipes)) {
        throw std::runtime_error(recipes.string() + ": is not a folder of recipes");
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(recipes)) {
        // Subfolders are not searched. A folder without recipes gives an empty list, which is no
        // error: --all then writes nothing and --report prints totals of 0.
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(),
              files.end());  // the same order, and so the same first error, every run
    return files;
}

void renderFolder(const fs::path& recipes, const fs::path& outputs)
{
    for (const fs::path& file : recipesIn(recipes)) {
        // The output is named after the recipe's file and not its name field: coin.json becomes
        // coin.wav.
        renderFile(file, outputs / (file.stem().string() + ".wav"));
    }
}

// Each recipe's sizes as WAV and as Ogg Vorbis and its measures before and
// after encoding; the last line adds the sizes up.
void report(const fs::path& recipes, std::ostream& out)
{
    std::size_t wavBytes = 0, oggBytes = 0;
    for (const fs::path& file : recipesIn(recipes)) {
        const Recipe recipe = loadRecipe(file);
        const std::vector<std::int16_t> samples = renderRecipe(recipe);
        // Unlike renderFile, the report does not stop at a sound that differs or a seam at fault;
        // it prints the figures and goes on. A recipe that cannot be loaded still ends it.
        const Encoded e = encodeChecked(recipe, samples);
        // The WAV is encoded only to count its bytes.
        const std::size_t wav = encodeWav(samples).size();
        wavBytes += wav;
        oggBytes += e.bytes.size();
        const std::string differences = audibleDifferences(e.before, e.after, recipe.loop);
        out << recipe.name << ": " << wav << " bytes as WAV, " << e.bytes.size()
            << " as Ogg Vorbis\n  synthesised: " << describe(e.before, recipe.loop)
            << "\n  decoded:     " << describe(e.after, recipe.loop) << "\n"
            << (differences.empty() ? "  the same to a listener\n" : "  DIFFERS: " + differences);
    }
    out << "all: " << wavBytes << " bytes as WAV, " << oggBytes << " as Ogg Vorbis\n";
}

}  // namespace

int runSoundgen(const std::vector<std::string>& arguments, std::ostream& errors)
{
    return runSoundgen(arguments, errors, errors);
}

int runSoundgen(const std::vector<std::string>& arguments, std::ostream& output,
                std::ostream& errors)
{
    // rfind from position 0 matches only at the very start, so this asks whether the first
    // argument begins with two dashes. Without it, "--report DIR" would also count as a recipe and
    // an output, since both forms have two arguments.
    const bool single = arguments.size() == 2 && arguments[0].rfind("--", 0) != 0;
    const bool folder = arguments.size() == 3 && arguments[0] == "--all";
    const bool reporting = arguments.size() == 2 && arguments[0] == "--report";
    if (!single && !folder && !reporting) {
        errors << "usage: soundgen RECIPE.json OUT.wav|OUT.ogg\n"
                  "       soundgen --all RECIPE_DIR OUT_DIR\n"
                  "       soundgen --report RECIPE_DIR\n";
        return 2;
    }
    try {
        if (single) {
            renderFile(arguments[0], arguments[1]);
        } else if (folder) {
            renderFolder(arguments[1], arguments[2]);
        } else {
            report(arguments[1], output);
        }
    } catch (const std::exception& error) {
        errors << "soundgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace soundgen
