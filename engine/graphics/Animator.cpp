#include "engine/graphics/Animator.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/graphics/Sprite.h"

namespace eng {

void Animator::play() {
    if (!clips.empty()) start(0);
}

void Animator::play(const std::string& name) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return start(static_cast<int>(i));
}

void Animator::start(int clip) {
    clip_ = clip;
    time_ = 0;
    playing_ = true;
    shown_ = -1;
    advance(0);
}

void Animator::stop() { playing_ = false; }

const AnimationClip* Animator::current() const {
    return clip_ >= 0 && static_cast<size_t>(clip_) < clips.size() ? &clips[static_cast<size_t>(clip_)] : nullptr;
}

// The frame index is worked out in double and brought into [0, n) before it
// becomes an integer, so that no rate or running time can overflow it.
void Animator::advance(float dt) {
    const AnimationClip* c = current();
    if (!playing_ || !c || c->frames.empty()) return;
    time_ += dt;
    double n = static_cast<double>(c->frames.size());
    double shown = std::floor(static_cast<double>(time_) * c->fps + 1e-4);
    if (!(shown >= 0)) shown = 0;  // a rate of 0 or below, or a time that is no number
    if (c->loop) {
        shown = std::fmod(shown, n);
        // A loop's time runs on for as long as the clip plays: keep it to one
        // turn so that it never loses the precision of a frame.
        double turn = n / c->fps;
        if (std::isfinite(turn) && turn > 0 && time_ >= turn) time_ = static_cast<float>(std::fmod(time_, turn));
    } else if (shown >= n) {
        shown = n - 1;
        playing_ = false;  // a clip that does not loop rests on its last frame
    }
    if (!(shown >= 0 && shown < n)) shown = 0;  // an endless rate: the clip stands on its first frame
    int f = static_cast<int>(shown);
    if (f == shown_) return;
    shown_ = f;
    if (auto* s = object().get<Sprite>()) s->setFrame(c->frames[static_cast<size_t>(f)]);
}

}  // namespace eng
