#include "game/autoplay/Autoplay.h"

#include "engine/core/World.h"

namespace game {

Autoplay::Autoplay(eng::World& world, uint64_t seed) : world_(world), ranking_(world), rng_(seed) {}

// Three quarters to five quarters of the middle pause.
double Autoplay::pause() { return kPause * std::uniform_real_distribution<double>(0.75, 1.25)(rng_); }

void Autoplay::beforeFrame(std::optional<eng::Vec2> adClose, eng::PointerDriver& pointer) {
    double now = world_.time().time;
    if (gesture_) {
        if (gesture_->step(world_, now, pointer)) {
            gesture_.reset();
            readyAt_ = now + kLook;
        }
        return;
    }
    if (now < readyAt_) return;
    std::vector<PlayerOffer> offers = playerOffers(world_, adClose);
    if (offers.empty()) {
        waiting_ = false;
        readyAt_ = now + kLook;
    } else if (!waiting_) {
        waiting_ = true;
        readyAt_ = now + pause();
    } else {
        // The pause is over: what is open now, not what was open when it began.
        waiting_ = false;
        const PlayerOffer& best = *ranking_.best(offers);
        ranking_.tried(best.object);
        gesture_.emplace(world_, best, now, pointer);
    }
}

}  // namespace game
