#pragma once

#include <filesystem>
#include <string>

namespace soundgen {

// Writes the file through a temporary sibling and renames it into place, so a
// failed write never leaves a truncated sound that the build takes as up to
// date. Creates the folder when it is missing. Throws std::runtime_error
// naming the path on failure.
void writeFileAtomically(const std::filesystem::path& path, const std::string& bytes);

}  // namespace soundgen
