/*
 * Registers scene9 and the drag handler it puts on each piece handed over.
 */
#include "game/levels/level9/Level9Classes.h"

#include "game/levels/level9/s9_Drag1.h"
#include "game/levels/level9/scene9.h"

namespace game {

void registerLevel9Classes(eng::TypeRegistry& registry) {
    registry.add<scene9>();
    registry.add<s9_Drag1>();
}

}  // namespace game
