#pragma once

#include <string>

#include "engine/core/Binding.h"
#include "engine/core/Object.h"

namespace game {

// Play-if-silent and stop-if-playing of sound cues by name. No part of the
// game calls it; it is kept for scenes that want it.
class SoundController : public eng::Bound<SoundController> {
public:
    static constexpr const char* className = "SoundController";
    static void bind(eng::Binder<SoundController>&) {}

    // The shared instance: the first one placed in a live scene, else one
    // made on first use on an object of its own that survives loads.
    static SoundController& Inst(eng::World& world);

    void awake() override;

    // Plays the cue `SName` unless it is already playing.
    void SoundPlaying(const std::string& SName);
    // Stops the cue `SName` if it is playing.
    void SoundStop(const std::string& SName);

private:
    struct Shared {
        eng::ObjectId inst;
    };
    static SoundController* current(eng::World& world);
};

}  // namespace game
