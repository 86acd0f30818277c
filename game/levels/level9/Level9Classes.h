#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// The behaviour classes of level 9, for its scene file.
void registerLevel9Classes(eng::TypeRegistry& registry);

}  // namespace game
