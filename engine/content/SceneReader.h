#pragma once

#include <filesystem>
#include <string>

#include "engine/content/SceneDesc.h"
#include "engine/content/TypeRegistry.h"

namespace eng {

// Reads a scene file and its includes into a SceneDesc and checks all of it:
// syntax, keys, value types, behaviour classes and fields, object names,
// parents and references. The first fault throws SceneError.
// `includeRoot` is the folder that "include" paths are relative to.
SceneDesc readSceneFile(const std::filesystem::path& file, const TypeRegistry& types,
                        const std::filesystem::path& includeRoot);

// How a path is shown in messages: relative to the working folder when it lies
// inside it (content/scenes/02-level2.json), otherwise as given.
std::string shownPath(const std::filesystem::path& path);

}  // namespace eng
