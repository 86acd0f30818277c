/*
 * Turns a folder of numbered scene files into a list ordered by build index. Reading does not stop
 * at a faulty file: its message is stored and the next file is tried, so one run reports the
 * faults of the whole folder. The stored messages then decide registration, which throws them
 * joined together before the world is touched, or hands over each scene's builder. The free
 * functions at the end run the same steps on a temporary library.
 */
#include "engine/content/SceneLibrary.h"

#include <algorithm>
#include <map>
#include <regex>

#include "engine/content/SceneReader.h"
#include "engine/core/Strings.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The top-level .json files of the folder, by name.
std::vector<fs::path> jsonFiles(const fs::path& dir, std::error_code& ec) {
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no specified order. Sorting keeps the order of messages, and the
    // file that wins a shared index, the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

SceneLibrary SceneLibrary::read(const fs::path& dir, const TypeRegistry& types) {
    SceneLibrary lib;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        lib.errors_.push_back(printable(shownPath(dir)) + ": no such folder");
        return lib;
    }
    std::vector<fs::path> files = jsonFiles(dir, ec);
    if (ec) {
        lib.errors_.push_back(printable(shownPath(dir)) + ": cannot list the folder: " + ec.message());
        return lib;
    }
    static const std::regex sceneName(R"((\d\d)-[^/\\]+\.json)");
    std::map<int, SceneFile> byIndex;
    for (const fs::path& file : files) {
        std::string shown = printable(shownPath(file));
        std::smatch m;
        std::string name = file.filename().string();
        // The match object points into `name`, so the string has to be a local that outlives it.
        // For 02-level2.json the first group is "02" and the index is 2.
        if (!std::regex_match(name, m, sceneName)) {
            lib.errors_.push_back(shown + ": not a scene file name: expected NN-name.json, NN being the build index");
            continue;
        }
        int index = std::stoi(m[1].str());
        try {
            SceneFile scene = SceneFile::load(file, types, {.includeRoot = dir});
            if (scene.buildIndex() != index) {
                lib.errors_.push_back(shown + ":" + std::to_string(scene.scene().buildIndexLine) +
                                      ": \"buildIndex\" is " + std::to_string(scene.buildIndex()) +
                                      " but the file name says " + m[1].str());
                continue;
            }
            // The first file by name keeps the index: with 01-a.json and 01-b.json, the second is
            // reported and left out.
            if (byIndex.count(index)) {
                lib.errors_.push_back(shown + ": build index " + m[1].str() + " is also used by " +
                                      printable(byIndex.at(index).scene().file));
                continue;
            }
            byIndex.emplace(index, std::move(scene));
        } catch (const SceneError& e) {
            lib.errors_.push_back(e.what());
        }
    }
    // The map is walked in ascending key order, which gives scenes_ its build-index order.
    for (auto& [index, scene] : byIndex) lib.scenes_.push_back(std::move(scene));
    return lib;
}

const SceneFile* SceneLibrary::scene(int buildIndex) const {
    for (const auto& s : scenes_)
        if (s.buildIndex() == buildIndex) return &s;
    return nullptr;
}

void SceneLibrary::registerAll(World& world) const {
    if (!errors_.empty()) {
        std::string all;
        for (const auto& e : errors_) all += (all.empty() ? "" : "\n") + e;
        throw SceneError(all);
    }
    for (const auto& s : scenes_) world.registerScene(s.buildIndex(), s.builder());
}

std::vector<std::string> validateAll(const fs::path& dir, const TypeRegistry& types) {
    // The list is copied into the result before the temporary library is destroyed.
    return SceneLibrary::read(dir, types).errors();
}

void registerAll(World& world, const fs::path& dir, const TypeRegistry& types) {
    SceneLibrary::read(dir, types).registerAll(world);
}

}  // namespace eng
