/*
 * Fills the caller's registry; a further menu class needs its own add here.
 */
#include "game/menus/MenuClasses.h"

#include "game/menus/mainmenu.h"
#include "game/menus/scene10.h"

namespace game {

void registerMenuClasses(eng::TypeRegistry& registry) {
    registry.add<mainmenu>();
    registry.add<scene10>();
}

}  // namespace game
