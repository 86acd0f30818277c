/*
 * Creates the engine's systems for a world, hands each over as a unique_ptr and names the phases
 * it is registered for. Nothing here looks for systems added before, so a second call on the same
 * world would create a second set.
 */
#include "engine/runtime/EngineSystems.h"

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/PointerDispatch.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenService.h"

namespace eng {

void addEngineSystems(World& world) {
    world.addSystem(std::make_unique<Graphics>(world), {Phase::Animate, Phase::FrameEnd, Phase::SceneBuilt});
    world.addSystem(std::make_unique<Physics>(world), {Phase::Triggers, Phase::SceneUnload});
    world.addSystem(std::make_unique<PointerDispatch>(world), {Phase::Pointer, Phase::SceneUnload});
    world.addSystem(std::make_unique<TweenService>(world), {Phase::Tweens, Phase::FrameEnd, Phase::SceneUnload});
    world.addSystem(std::make_unique<AudioSystem>(world), {Phase::Animate});
}

}  // namespace eng
