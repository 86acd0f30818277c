/*
 * Adds level 2's one behaviour class, scene2, to the caller's registry.
 */
#include "game/levels/level2/Level2Classes.h"

#include "game/levels/level2/scene2.h"

namespace game {

void registerLevel2Classes(eng::TypeRegistry& registry) { registry.add<scene2>(); }

}  // namespace game
