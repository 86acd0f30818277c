#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// The main menu's and the finale's behaviour classes, for their scene files.
void registerMenuClasses(eng::TypeRegistry& registry);

}  // namespace game
