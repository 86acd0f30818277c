#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/World.h"
#include "game/levels/level8/scene8.h"
#include "tests/scenes/Contract.h"
#include "tests/support/GameHarness.h"

namespace {

// Every name under an object, the object's own included.
void namesUnder(const eng::Object& o, std::set<std::string>& names) {
    names.insert(o.name());
    for (const eng::Object* c : o.children()) namesUnder(*c, names);
}

}  // namespace

// The house that level 8 hands on lives through levels 9 and 10, whose code
// finds objects by name: nothing under its root may take a name that those
// scenes look up, or a lookup there could find a part of the house instead.
TEST(SceneContracts, NoPartOfTheKeptHouseTakesANameLaterScenesLookUp) {
    gametest::GameHarness h;
    h.load(8);
    std::set<std::string> house;
    namesUnder(h.world().find("zorbel"), house);
    for (std::string_view part : game::kHouseParts) namesUnder(h.world().find(part), house);

    int later = 0;
    for (const scenetest::SceneContract& c : scenetest::contracts()) {
        if (c.buildIndex != 9 && c.buildIndex != 10) continue;
        ++later;
        SCOPED_TRACE("build index " + std::to_string(c.buildIndex));
        EXPECT_FALSE(house.count(c.script)) << "the house holds an object \"" << c.script << "\"";
        for (const auto& need : c.needs)
            EXPECT_FALSE(house.count(need.object)) << "the house holds an object \"" << need.object << "\"";
    }
    EXPECT_GT(later, 0) << "no contract of a scene after level 8 to compare with";
}
