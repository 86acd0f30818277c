#pragma once

#include <string>

#include "engine/platform/headless/Harness.h"

namespace gametest {

// The real game, headless: every scene of content/scenes registered with the
// game's classes, the art catalogue of content/art, and the lengths of the
// synthesised sounds, so a cue "plays" exactly as long as its clip.
class GameHarness : public eng::Harness {
public:
    GameHarness();
    explicit GameHarness(Options options);

    // Arrives at build index `index` as a player would: the main menu runs its
    // first frame (process-wide services start there), then `index` loads.
    void launch(int index);
};

// The content folders of the source tree and of the build.
std::string contentDir();
std::string builtSoundsDir();

}  // namespace gametest
