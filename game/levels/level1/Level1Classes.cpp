/*
 * Registers the level script, its drag handler and its crack trigger with the registry the caller
 * passes in.
 */
#include "game/levels/level1/Level1Classes.h"

#include "game/levels/level1/CollisionScript.h"
#include "game/levels/level1/DragScene1.h"
#include "game/levels/level1/scene1.h"

namespace game {

void registerLevel1Classes(eng::TypeRegistry& registry) {
    registry.add<scene1>();
    registry.add<DragScene1>();
    registry.add<CollisionScript>();
}

}  // namespace game
