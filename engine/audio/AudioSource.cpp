/*
 * Plays an object's sound cue on a device voice that is opened at the first play or one-shot, so a
 * source that never sounds holds none. Play, stop and one-shot emit their Sound event before
 * touching the device, so the cues show up even in a run without audio.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"

namespace eng {

AudioSource::~AudioSource() {
    if (voice_ >= 0) {
        AudioDevice* dev = world().platform().audio;
        if (dev) dev->closeVoice(voice_);
    }
}

// Returns -1 without a device; otherwise opens the voice once and keeps it.
int AudioSource::voice() {
    AudioDevice* dev = world().platform().audio;
    if (!dev) return -1;
    if (voice_ < 0) voice_ = dev->openVoice();
    return voice_;
}

void AudioSource::play() {
    world().emit({.type = EventType::Sound, .object = object().name(), .name = clip, .action = "play"});
    int v = voice();
    if (v >= 0) world().platform().audio->play(v, clip, volume, loop);
}

void AudioSource::stop() {
    world().emit({.type = EventType::Sound, .object = object().name(), .name = clip, .action = "stop"});
    if (voice_ >= 0) world().platform().audio->stop(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && world().platform().audio && world().platform().audio->isPlaying(voice_);
}

void AudioSource::playOneShot(const std::string& c, float vol) {
    world().emit({.type = EventType::Sound, .object = object().name(), .name = c, .action = "clip"});
    int v = voice();
    if (v >= 0) world().platform().audio->playOneShot(v, c, vol);
}

}  // namespace eng
