#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// The behaviour classes of level 5, for its scene file.
void registerLevel5Classes(eng::TypeRegistry& registry);

}  // namespace game
