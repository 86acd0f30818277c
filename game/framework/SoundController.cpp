/*
 * Reaches the shared sound object through an id kept in a world service, so a holder that is gone
 * reads as null and the next Inst() makes another. The cue methods look up their object by name on
 * each call.
 */
#include "game/framework/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace game {

SoundController* SoundController::current(eng::World& world) {
    eng::Object* o = world.get(world.service<Shared>().inst);
    return o ? o->get<SoundController>() : nullptr;
}

SoundController& SoundController::Inst(eng::World& world) {
    if (SoundController* s = current(world)) return *s;
    eng::Object& o = world.create("SoundController");
    o.keepAlive();
    auto& s = o.add<SoundController>();
    world.service<Shared>().inst = o.id();
    return s;
}

void SoundController::awake() {
    // An instance waking while another holds the place leaves it there.
    if (!current(world())) world().service<Shared>().inst = object().id();
}

void SoundController::SoundPlaying(const std::string& SName) {
    auto& cue = world().find(SName).require<eng::AudioSource>("audio source");
    if (!cue.isPlaying()) cue.play();
}

void SoundController::SoundStop(const std::string& SName) {
    auto& cue = world().find(SName).require<eng::AudioSource>("audio source");
    if (cue.isPlaying()) cue.stop();
}

}  // namespace game
