#pragma once

// The play scripts under tests/, each tests/FOLDER/play.input: its header
// names the scene it starts in ("# scene: N"), and the journey, which plays
// the whole game, the scenes it passes through too ("# scenes: 0 1 ...").

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/framework/LevelOrder.h"

namespace gametest {

struct PlayScript {
    std::string file;  // under tests/: "level7/play.input"
    int scene = -1;    // the build index it starts in
    bool wholeGame = false;
};

inline std::filesystem::path testsFolder() { return std::filesystem::path(HB_TEST_DIR).parent_path(); }

inline std::vector<PlayScript> allPlayScripts() {
    std::vector<PlayScript> r;
    for (const auto& dir : std::filesystem::directory_iterator(testsFolder())) {
        const auto file = dir.path() / "play.input";
        if (!std::filesystem::is_regular_file(file)) continue;
        PlayScript s{dir.path().filename().string() + "/play.input"};
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("# scene:", 0) == 0) s.scene = std::stoi(line.substr(8));
            if (line.rfind("# scenes:", 0) == 0) s.wholeGame = true;
        }
        r.push_back(s);
    }
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return r;
}

// The play script of each scene that has one, in the game's order
// (kSceneOrder), then the journey.
inline std::vector<PlayScript> playScriptsInOrder() {
    const std::vector<PlayScript> all = allPlayScripts();
    std::vector<PlayScript> r;
    for (const game::SceneInOrder& s : game::kSceneOrder)
        for (const PlayScript& p : all)
            if (!p.wholeGame && p.scene == s.buildIndex) r.push_back(p);
    for (const PlayScript& p : all)
        if (p.wholeGame) r.push_back(p);
    return r;
}

}  // namespace gametest
