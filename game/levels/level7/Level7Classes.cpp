/*
 * Registers the level script together with the drag handler it attaches to each piece.
 */
#include "game/levels/level7/Level7Classes.h"

#include "game/levels/level7/s7_Drag1.h"
#include "game/levels/level7/scene7.h"

namespace game {

void registerLevel7Classes(eng::TypeRegistry& registry) {
    registry.add<scene7>();
    registry.add<s7_Drag1>();
}

}  // namespace game
