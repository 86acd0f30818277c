#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// The behaviour classes of level 6, for its scene file.
void registerLevel6Classes(eng::TypeRegistry& registry);

}  // namespace game
