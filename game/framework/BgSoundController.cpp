/*
 * Keeps one music object per run through a record that Instance reads and awake fills.
 */
#include "game/framework/BgSoundController.h"

#include "engine/core/World.h"

namespace game {

BgSoundController* BgSoundController::Instance(eng::World& world) {
    eng::Object* o = world.get(world.service<Keeper>().instance);
    return o ? o->get<BgSoundController>() : nullptr;
}

void BgSoundController::awake() {
    BgSoundController* keeper = Instance(world());
    // An awake repeated on the recorded keeper passes this test.
    if (keeper && keeper != this) {
        object().destroy();
        return;
    }
    world().service<Keeper>().instance = object().id();
    object().keepAlive();
}

}  // namespace game
