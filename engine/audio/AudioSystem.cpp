/*
 * Acts in the Animate phase alone, so the frame's other phases don't advance the device again.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace eng {

void AudioSystem::advance(Phase phase, const Time& time) {
    if (phase != Phase::Animate) return;
    if (AudioDevice* device = world_.platform().audio) device->advance(time.realDeltaTime);
}

}  // namespace eng
