/*
 * Derives most of level 8's needs from the game's own tables in scene8.h, so a row added there is
 * expected in the scene too. Objects that no table lists are appended by hand, and the whole list
 * is registered during static initialisation.
 */
#include <string>
#include <vector>

#include "game/levels/level8/scene8.h"
#include "tests/scenes/Contract.h"

namespace {

using scenetest::Need;

// What scene8 and its drag handler s8_Drag1 look up in level 8, and the
// buttons' methods.
std::vector<Need> level8Needs() {
    std::vector<Need> needs;
    for (const game::PieceRow& f : game::kFittings) {
        needs.push_back({std::string(f.piece), {"sprite", "collider"}});
        needs.push_back({std::string(f.piece) + "a", {"sprite"}});
        // std::get throws if a fitting's place holds another alternative, so each row of kFittings
        // must be an OnOutline.
        needs.push_back({std::string(std::get<game::OnOutline>(f.place).particle), {"particles"}});
    }
    for (const game::StyleBar* bar : {&game::kUpperBar, &game::kLowerBar}) {
        needs.push_back({std::string(bar->bar), {"sprite"}});
        for (std::string_view look : bar->looks) needs.push_back({std::string(look), {"sprite"}});
    }
    for (const game::StyleChoice& c : game::kStyleChoices) {
        std::string button(c.button.name);
        // One name serves twice: as the object to find and as the method its button calls.
        needs.push_back({button, {"sprite", "collider", "button"}, button});
    }
    for (std::string_view part : game::kHouseParts) needs.push_back({std::string(part), {"sprite"}});
    // "zorbel" has an empty component list, so its entry names no component.
    needs.insert(needs.end(), {
                                  {"next", {"sprite", "collider", "button"}, "play"},
                                  {"zorbel", {}},
                                  {"Arrow", {"sprite"}},
                                  {"pr1", {"particles"}},
                                  {"click", {"audio"}},
                                  {"tasksound", {"audio"}},
                              });
    return needs;
}

const bool addedLevel8 = scenetest::addContract({8, "scene8", level8Needs()});

}  // namespace
