/*
 * Fetches the shared progress record from the world's services.
 */
#include "game/framework/GameManager.h"

#include "engine/core/World.h"

namespace game {

GameManager& GameManager::Instance(eng::World& world) { return world.service<GameManager>(); }

}  // namespace game
