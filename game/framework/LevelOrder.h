#pragma once

#include <iterator>
#include <string_view>

namespace game {

// One scene of the game: its build index, and the class of its script,
// carried by the object of the same name.
struct SceneInOrder {
    int buildIndex;
    std::string_view script;
};

// The game in the order a player meets it: the main menu, the nine levels,
// the finale. Each scene's "next" leads to the scene after it; the finale's
// replay leads to the first level and its home to the menu. The levels, the
// menus, autoplay's tests, the journey and its maker all follow this table.
inline constexpr SceneInOrder kSceneOrder[] = {
    {0, "mainmenu"}, {1, "scene1"}, {2, "scene2"}, {3, "scene3"}, {4, "scene4"},   {5, "scene5"},
    {6, "scene6"},   {7, "scene7"}, {8, "scene8"}, {9, "scene9"}, {10, "scene10"},
};

inline constexpr int kMainMenu = kSceneOrder[0].buildIndex;
inline constexpr int kFirstLevel = kSceneOrder[1].buildIndex;
inline constexpr int kFinale = kSceneOrder[std::size(kSceneOrder) - 1].buildIndex;

// The build index of the scene after the one that `script` runs; the menu's
// after the last one, and after a script the table does not know.
constexpr int sceneAfter(std::string_view script) {
    for (size_t i = 0; i + 1 < std::size(kSceneOrder); ++i)
        if (kSceneOrder[i].script == script) return kSceneOrder[i + 1].buildIndex;
    return kMainMenu;
}

}  // namespace game
