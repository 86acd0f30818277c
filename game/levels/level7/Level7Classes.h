#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// The behaviour classes of level 7, for its scene file.
void registerLevel7Classes(eng::TypeRegistry& registry);

}  // namespace game
