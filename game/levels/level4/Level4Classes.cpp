/*
 * Adds level 4's one behaviour class, scene4, to the caller's registry.
 */
#include "game/levels/level4/Level4Classes.h"

#include "game/levels/level4/scene4.h"

namespace game {

void registerLevel4Classes(eng::TypeRegistry& registry) { registry.add<scene4>(); }

}  // namespace game
