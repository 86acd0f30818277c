#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/SceneFile.h"

namespace eng {

// The game's scenes: the files of one folder named NN-name.json, where NN (two
// digits) is the build index and must agree with the file's "buildIndex".
// Other files and the sub-folders (which hold includes) are not scenes.
class SceneLibrary {
public:
    // Reads and checks every scene file of `dir`; faults are collected, one per file.
    static SceneLibrary read(const std::filesystem::path& dir, const TypeRegistry& types);

    const std::vector<std::string>& errors() const { return errors_; }
    // The scenes that loaded, in build-index order.
    const std::vector<SceneFile>& scenes() const { return scenes_; }
    const SceneFile* scene(int buildIndex) const;
    // Registers every scene with the world. When any file is faulty nothing is
    // registered and a SceneError lists every fault, one per line.
    void registerAll(World& world) const;

private:
    std::vector<SceneFile> scenes_;
    std::vector<std::string> errors_;
};

// Every fault of every scene file of `dir` (empty when all are good).
std::vector<std::string> validateAll(const std::filesystem::path& dir, const TypeRegistry& types);
// Reads, checks and registers every scene of `dir`; throws SceneError listing every fault.
void registerAll(World& world, const std::filesystem::path& dir, const TypeRegistry& types);

}  // namespace eng
