/*
 * Reads and checks a scene file once, then hands out builders that create its objects in a World
 * from the stored description, without reading the file again.
 */
#include "engine/content/SceneFile.h"

#include "engine/content/SceneBuild.h"
#include "engine/content/SceneReader.h"

namespace eng {

SceneFile SceneFile::load(const std::filesystem::path& path, const TypeRegistry& types,
                          const SceneFileOptions& options) {
    std::filesystem::path root = options.includeRoot.empty() ? path.parent_path() : options.includeRoot;
    SceneFile f;
    f.scene_ = std::make_shared<const SceneDesc>(readSceneFile(path, types, root));
    f.types_ = std::make_shared<const TypeRegistry>(types);
    return f;
}

SceneBuilder SceneFile::builder() const {
    // The captured shared pointers keep the description and class table alive after the SceneFile
    // is gone, as in loadSceneFile, where it is a temporary.
    return [scene = scene_, types = types_](World& world) { buildScene(world, *scene, *types); };
}

SceneBuilder loadSceneFile(const std::filesystem::path& path, const TypeRegistry& types,
                           const SceneFileOptions& options) {
    return SceneFile::load(path, types, options).builder();
}

}  // namespace eng
