#pragma once

#include "engine/content/SceneDesc.h"
#include "engine/content/TypeRegistry.h"

namespace eng {

class World;

// Creates the objects of a checked scene in the world, in order: first every
// object (parents, transforms, components, behaviours attached), then the
// behaviours' fields, so that a field may name any object of the scene; last,
// the inactive objects are switched off. Run it as a scene builder: the world
// calls the awakes after it returns.
void buildScene(World& world, const SceneDesc& scene, const TypeRegistry& types);

}  // namespace eng
