/*
 * Ranks offers by tuples built from two maps, which tried and the world's scene and tween events
 * keep current.
 */
#include "game/autoplay/OfferRanking.h"

#include <tuple>

#include "engine/core/World.h"

namespace game {

OfferRanking::OfferRanking(eng::World& world) : world_(world) {
    listener_ = world.addListener([this](const eng::Event& e) {
        if (e.type == eng::EventType::Scene) {
            tries_.clear();
            motionStart_.clear();
        } else if (e.type == eng::EventType::Tween && e.action == "start") {
            motionStart_[e.object] = e.t;
        }
    });
}

// The listener captures this, so it must not outlive the object.
OfferRanking::~OfferRanking() { world_.removeListener(listener_); }

const PlayerOffer* OfferRanking::best(const std::vector<PlayerOffer>& offers) const {
    const PlayerOffer* pick = nullptr;
    // Smaller is better, compared in order.
    auto key = [this](const PlayerOffer& o) {
        auto t = tries_.find(o.object);
        auto m = motionStart_.find(o.object);
        // False sorts before true, so a CloseAd or moving offer comes first; a motion begun at 12
        // s gives -12 and beats -9.
        return std::tuple(o.kind != PlayerOffer::Kind::CloseAd, t == tries_.end() ? 0 : t->second, !o.moving,
                          o.moving && m != motionStart_.end() ? -m->second : 0.0);
    };
    // The strict comparison keeps the earlier offer on a tie.
    for (const auto& o : offers)
        if (!pick || key(o) < key(*pick)) pick = &o;
    return pick;
}

}  // namespace game
