#include <string>
#include <vector>

#include "tests/scenes/Contract.h"

namespace {

using scenetest::Need;

// What scene9 and its drag handler look up in level 9: the nineteen pieces
// with their touch boxes and outlines, the bursts of the first eighteen, the
// three hint arrows, the end's button and burst, and the cues. The house
// root "zorbel" is not part of the scene (it comes kept alive from level 8).
std::vector<Need> level9Needs() {
    std::vector<Need> needs;
    for (int k = 1; k <= 19; ++k) {
        std::string piece = "b", burst = "prtt";  // appended: see numbered() in tests/level9
        piece += std::to_string(k);
        burst += std::to_string(k);
        needs.push_back({piece, {"sprite", "collider"}});
        needs.push_back({piece + "a", {"sprite"}});
        if (k <= 18) needs.push_back({burst, {"particles"}});
    }
    for (const char* arrow : {"Arrow", "Arrowleft", "Arrowright"}) needs.push_back({arrow, {"sprite"}});
    needs.push_back({"next", {"sprite", "collider", "button"}, "play"});
    needs.push_back({"pr1", {"particles"}});
    for (const char* cue : {"click", "tasksound", "nicesound"}) needs.push_back({cue, {"audio"}});
    return needs;
}

const bool addedLevel9 = scenetest::addContract({9, "scene9", level9Needs()});

}  // namespace
