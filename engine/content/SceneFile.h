#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/SceneDesc.h"
#include "engine/content/SceneError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace eng {

struct SceneFileOptions {
    // The folder that "include" paths are relative to; empty means the folder
    // of the scene file itself (content/scenes/ for the game's scenes).
    std::filesystem::path includeRoot;
};

// A scene file read and checked at load time. Every fault of the file or its
// includes is refused here, with one SceneError naming file, line, object and
// field, so that a builder made from it cannot fail on content.
class SceneFile {
public:
    static SceneFile load(const std::filesystem::path& path, const TypeRegistry& types,
                          const SceneFileOptions& options = {});

    int buildIndex() const { return scene_->buildIndex; }
    const SceneDesc& scene() const { return *scene_; }
    // Creates the scene's objects; keeps its own copy of the class table, so
    // neither this SceneFile nor the registry need outlive it.
    SceneBuilder builder() const;

private:
    std::shared_ptr<const SceneDesc> scene_;
    std::shared_ptr<const TypeRegistry> types_;
};

// The builder of a scene file; throws SceneError when the file is faulty.
SceneBuilder loadSceneFile(const std::filesystem::path& path, const TypeRegistry& types,
                           const SceneFileOptions& options = {});

}  // namespace eng
