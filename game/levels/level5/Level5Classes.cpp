/*
 * Adds level 5's scene script and its two drag handlers, for drills and pillars, to the caller's
 * registry.
 */
#include "game/levels/level5/Level5Classes.h"

#include "game/levels/level5/s5_Drag1.h"
#include "game/levels/level5/s5_Drag2.h"
#include "game/levels/level5/scene5.h"

namespace game {

void registerLevel5Classes(eng::TypeRegistry& registry) {
    registry.add<scene5>();
    registry.add<s5_Drag1>();
    registry.add<s5_Drag2>();
}

}  // namespace game
