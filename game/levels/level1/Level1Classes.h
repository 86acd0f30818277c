#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// The behaviour classes of level 1, for its scene file.
void registerLevel1Classes(eng::TypeRegistry& registry);

}  // namespace game
