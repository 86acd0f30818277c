#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// The behaviour classes of level 4, for its scene file.
void registerLevel4Classes(eng::TypeRegistry& registry);

}  // namespace game
