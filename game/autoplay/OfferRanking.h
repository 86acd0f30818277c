#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/autoplay/PlayerOffers.h"

namespace eng {
class World;
}

namespace game {

// Which of the open actions a child goes for first, from what it has seen
// of the running game: an ad card's close button before all else; then what
// it has tried least in this scene; then what moves (a pulse, a rock, a
// drop) over what stands still; then what began to move last (the button
// that just dropped in); then the order of the query. It watches the world's
// tween starts and scene loads, and knows no level.
class OfferRanking {
public:
    explicit OfferRanking(eng::World& world);
    ~OfferRanking();
    OfferRanking(const OfferRanking&) = delete;
    OfferRanking& operator=(const OfferRanking&) = delete;

    // The offer to take now; nullptr when `offers` is empty.
    const PlayerOffer* best(const std::vector<PlayerOffer>& offers) const;
    // The offer on `object` was taken once more (counts until the next scene loads).
    void tried(const std::string& object) { ++tries_[object]; }

private:
    eng::World& world_;
    int listener_ = 0;
    std::unordered_map<std::string, int> tries_;           // in this scene
    std::unordered_map<std::string, double> motionStart_;  // game seconds of the object's last tween start
};

}  // namespace game
