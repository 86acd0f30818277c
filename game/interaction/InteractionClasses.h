#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// Makes the interaction behaviours known to scene files: Drag, the hint-arrow
// and button effects, the motion and scrolling behaviours and
// DragMixIngredients. The level drag handlers are registered by their levels.
void registerInteractionClasses(eng::TypeRegistry& registry);

}  // namespace game
