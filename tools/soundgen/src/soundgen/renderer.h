#pragma once

#include "soundgen/recipe.h"

#include <cstdint>
#include <vector>

namespace soundgen {

// Mixes every voice of the recipe, unscaled. A looping recipe comes back exactly
// loopSeconds long with its overhang folded over its start.
std::vector<double> mixRecipe(const Recipe& recipe);

// The finished sound: mixed, scaled so its loudest sample sits at the recipe's
// peakDb, as 16-bit samples. Throws RecipeError if the recipe renders silence.
std::vector<std::int16_t> renderRecipe(const Recipe& recipe);

}  // namespace soundgen
