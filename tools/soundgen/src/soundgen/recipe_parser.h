#pragma once

#include "soundgen/recipe.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace soundgen {

// Parses a recipe document (the format is described in tools/soundgen/README.md).
// `file` names the recipe in error messages. Throws RecipeError.
Recipe parseRecipe(const nlohmann::json& document, const std::string& file,
                   const std::string& name);

// Reads and parses a recipe file; the recipe is named after the file's stem.
// Throws RecipeError, also when the file cannot be read or is not JSON.
Recipe loadRecipe(const std::filesystem::path& path);

}  // namespace soundgen
