#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace game {

// Something the player can do now, read from the running game.
struct PlayerOffer {
    enum class Kind {
        Tap,      // an enabled sprite button or UI button, visible in the view and not covered
        Drag,     // a piece whose drag handler is live (its piece flag is set), visible and not covered
        CloseAd,  // an advertisement card covers the game: the back key or its close button
    };
    Kind kind = Kind::Tap;
    std::string object;  // the button or the piece
    eng::Vec2 screen;    // where a finger would go down, screen pixels from the bottom-left
};

// What the player can do now. A button or piece is offered when its object is
// active, its sprite (if it has one) is not fully transparent, the point a
// finger aims at (the centre of its collider, or the nearest point of the
// view to it when the collider reaches past the edge) lies in the main
// camera's view, and a press there would land on it (no other collider in front, as a panel
// or a dialog would be; a UI button's area takes a press first). While an
// advertisement card covers the game (`adCardShowing`, which the front end
// knows) closing it is all there is to do.
//
// The start of a "what can the player do now" query; autoplay grows it.
std::vector<PlayerOffer> playerOffers(const eng::World& world, bool adCardShowing = false);

}  // namespace game
