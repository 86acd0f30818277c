/*
 * Adds level 3's one behaviour class, scene3, to the caller's registry.
 */
#include "game/levels/level3/Level3Classes.h"

#include "game/levels/level3/scene3.h"

namespace game {

void registerLevel3Classes(eng::TypeRegistry& registry) { registry.add<scene3>(); }

}  // namespace game
