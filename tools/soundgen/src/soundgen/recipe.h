#pragma once

#include "soundgen/voice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// A parsed recipe, with any music already sequenced into voices.
struct Recipe {
    std::string file;      // where the recipe came from, for messages
    std::string name;      // the recipe file's name without extension
    double peakDb = -1.0;  // the loudest sample after normalising, in dBFS
    std::uint64_t seed = 1;
    // A looping sound is exactly loopSeconds long and its end flows into its start:
    // whatever rings past the end is folded back over the start, faded across
    // `crossfade` seconds (0 folds it back unfaded, for notes that simply ring on).
    bool loop = false;
    double loopSeconds = 0.0;
    double crossfade = 0.0;
    std::vector<Voice> voices;
};

}  // namespace soundgen
