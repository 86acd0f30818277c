#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// The behaviour classes of level 3, for its scene file.
void registerLevel3Classes(eng::TypeRegistry& registry);

}  // namespace game
