#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Object.h"

namespace game {

// The music keeper, on the background-music object "bgsound". The first one
// of the run keeps its object alive across loads; every later copy (a scene
// that brings its own music object) destroys its object at creation.
class BgSoundController : public eng::Bound<BgSoundController> {
public:
    static constexpr const char* className = "BgSoundController";
    static void bind(eng::Binder<BgSoundController>&) {}

    // The keeper of this run, or nullptr before one exists.
    static BgSoundController* Instance(eng::World& world);

    void awake() override;

private:
    // The process-wide record of the keeper, held by id so that a keeper
    // gone with its object reads as none.
    struct Keeper {
        eng::ObjectId instance;
    };
};

}  // namespace game
