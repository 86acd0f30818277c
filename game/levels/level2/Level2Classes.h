#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// The behaviour classes of level 2, for its scene file.
void registerLevel2Classes(eng::TypeRegistry& registry);

}  // namespace game
