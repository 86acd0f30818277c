#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/automation/InputScript.h"

namespace soak {

// A play-through script of the test suite with the run it asks for, from its
// header lines ("# scene: N", "# seconds: S").
struct PlayScript {
    eng::InputScript script;
    int scene = 0;
    double seconds = 0;
};

// The script at tests/RELATIVE, or nothing when there is none; a script
// that cannot be read throws std::runtime_error with the reader's line.
std::optional<PlayScript> playScript(const std::string& relative);

// The same script with every time moved on by `offset` seconds, so that it
// plays from a later point of a run.
eng::InputScript shifted(const eng::InputScript& script, double offset);

}  // namespace soak
