/*
 * Adds the level script scene6 to the type registry it is given.
 */
#include "game/levels/level6/Level6Classes.h"

#include "game/levels/level6/scene6.h"

namespace game {

void registerLevel6Classes(eng::TypeRegistry& registry) { registry.add<scene6>(); }

}  // namespace game
