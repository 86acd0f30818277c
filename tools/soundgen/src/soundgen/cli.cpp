#include "soundgen/cli.h"

#include "soundgen/recipe_parser.h"
#include "soundgen/renderer.h"
#include "soundgen/wav_writer.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <ostream>
#include <stdexcept>

namespace soundgen {
namespace {

namespace fs = std::filesystem;

void renderFile(const fs::path& recipePath, const fs::path& outputPath)
{
    writeWavFile(outputPath, renderRecipe(loadRecipe(recipePath)));
}

void renderFolder(const fs::path& recipes, const fs::path& outputs)
{
    if (!fs::is_directory(recipes)) {
        throw std::runtime_error(recipes.string() + ": is not a folder of recipes");
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(recipes)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(),
              files.end());  // the same order, and so the same first error, every run
    for (const fs::path& file : files) {
        renderFile(file, outputs / (file.stem().string() + ".wav"));
    }
}

}  // namespace

int runSoundgen(const std::vector<std::string>& arguments, std::ostream& errors)
{
    const bool single = arguments.size() == 2 && arguments[0] != "--all";
    const bool folder = arguments.size() == 3 && arguments[0] == "--all";
    if (!single && !folder) {
        errors << "usage: soundgen RECIPE.json OUT.wav\n"
                  "       soundgen --all RECIPE_DIR OUT_DIR\n";
        return 2;
    }
    try {
        if (single) {
            renderFile(arguments[0], arguments[1]);
        } else {
            renderFolder(arguments[1], arguments[2]);
        }
    } catch (const std::exception& error) {
        errors << "soundgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace soundgen
