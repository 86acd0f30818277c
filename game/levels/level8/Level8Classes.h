#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// The behaviour classes of level 8, for its scene file.
void registerLevel8Classes(eng::TypeRegistry& registry);

}  // namespace game
