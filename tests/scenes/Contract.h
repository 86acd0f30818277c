#pragma once

#include <string>
#include <vector>

namespace scenetest {

// What a scene's code looks up: an object by name (active or not, as the
// scene starts), the components it must carry, and for a sprite button the
// method its release calls on the scene script.
struct Need {
    std::string object;
    std::vector<std::string> components;  // "sprite", "collider", "audio", "particles", "animator", "button",
                                          // "uiButton", "text", or a behaviour class name
    std::string touchUp = {};             // for "button": the SprelButton's TouchUp
};

struct SceneContract {
    int buildIndex;
    std::string script;  // the scene script's class, on the object of the same name
    std::vector<Need> needs;
};

// Each scene adds its contract from a file of its own:
//   static const bool added = scenetest::addContract({1, "scene1", {{"hammer", {"sprite", "collider"}}, ...}});
bool addContract(SceneContract c);
const std::vector<SceneContract>& contracts();

}  // namespace scenetest
