/*
 * Composes the message before std::runtime_error is constructed, leaving out the field part when
 * it is empty, and keeps file and field apart for callers.
 */
#include "soundgen/recipe_error.h"

namespace soundgen {
namespace {

std::string describe(const std::string& file, const std::string& field, const std::string& problem)
{
    return field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem;
}

}  // namespace

RecipeError::RecipeError(const std::string& file, const std::string& field,
                         const std::string& problem)
    : std::runtime_error(describe(file, field, problem)), file_(file), field_(field)
{
}

}  // namespace soundgen
