/*
 * Registers scene8 and s8_Drag1, the handler that scene8 gives to each fitting.
 */
#include "game/levels/level8/Level8Classes.h"

#include "game/levels/level8/s8_Drag1.h"
#include "game/levels/level8/scene8.h"

namespace game {

void registerLevel8Classes(eng::TypeRegistry& registry) {
    registry.add<scene8>();
    registry.add<s8_Drag1>();
}

}  // namespace game
