#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// Every behaviour class that scene files may name.
void registerGameClasses(eng::TypeRegistry& registry);

}  // namespace game
