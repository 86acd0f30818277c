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

void Animator::advance(float dt) {
    const AnimationClip* c = current();
    if (!playing_ || !c || c->frames.empty()) return;
    time_ += dt;
    int n = static_cast<int>(c->frames.size());
    int f = static_cast<int>(std::floor(time_ * c->fps + 1e-4f));
    if (c->loop)
        f %= n;
    else if (f >= n) {
        f = n - 1;
        playing_ = false;  // a clip that does not loop rests on its last frame
    }
    if (f == shown_) return;
    shown_ = f;
    if (auto* s = object().get<Sprite>()) s->setFrame(c->frames[static_cast<size_t>(f)]);
}

}  // namespace eng
