#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

struct AnimationClip {
    std::string name;
    std::vector<std::string> frames;  // frame names shown in turn
    float fps = 10;
    bool loop = false;
};

// Plays clips on the object's sprite. play() starts the default clip (the first).
class Animator : public Component {
public:
    std::vector<AnimationClip> clips;
    bool playOnStart = false;

    void play();
    void play(const std::string& clip);
    void stop();
    bool isPlaying() const { return playing_; }
    const AnimationClip* current() const;
    // Advances the clip and shows its frame on the sprite; called once a frame.
    void advance(float dt);

protected:
    void wake() override {
        if (playOnStart) play();
    }

private:
    void start(int clip);
    int clip_ = -1;
    float time_ = 0;
    bool playing_ = false;
    int shown_ = -1;
};

}  // namespace eng
