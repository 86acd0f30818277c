#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "game/autoplay/Gesture.h"
#include "game/autoplay/OfferRanking.h"

namespace eng {
class PointerDriver;
class World;
}  // namespace eng

namespace game {

// The game played by a patient child, through the query of what the player
// can do now and nothing else: it waits a human pause once something is open
// (about 0.8 s, varied by the seed), then takes the action that the ranking
// puts first, at a hand's speed: a tap holds the button for a moment, a drag
// carries the piece to its place; an ad card is closed with its close button.
// It knows no level: from the main menu it plays on as long as it is run.
class Autoplay {
public:
    Autoplay(eng::World& world, uint64_t seed);

    // Moves the hand for the coming frame; call it before every frame's step.
    // `adClose`: the close button of the ad card that covers the game (screen
    // pixels from the bottom-left), while one does.
    void beforeFrame(std::optional<eng::Vec2> adClose, eng::PointerDriver& pointer);

    static constexpr double kPause = 0.8;  // seconds, the middle of a pause
    static constexpr double kLook = 0.1;   // seconds between looks while nothing is open
    static constexpr double kHold = Gesture::kHold;

private:
    double pause();

    eng::World& world_;
    OfferRanking ranking_;
    std::mt19937_64 rng_;
    double readyAt_ = 0;    // game time of the next look or action
    bool waiting_ = false;  // something is open and the pause runs
    std::optional<Gesture> gesture_;
};

}  // namespace game
