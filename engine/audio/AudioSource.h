#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {

// A sound cue on an object: the clip, its volume and looping are scene content.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    std::string clip;  // clip name, e.g. "click" (the built sounds/click.ogg)
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void play();  // from the beginning; restarts a playing clip
    void stop();
    bool isPlaying() const;
    void playOneShot(const std::string& clip, float volume = 1);

protected:
    void wake() override {
        if (playOnAwake) play();
    }

private:
    int voice();
    int voice_ = -1;
};

}  // namespace eng
