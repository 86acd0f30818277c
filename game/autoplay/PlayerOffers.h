#pragma once

#include <optional>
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
        Tap,      // an enabled sprite button or UI button, visible on the stage and not covered
        Drag,     // a piece whose drag handler is live (its piece flag is set), visible on the stage and not covered
        CloseAd,  // an advertisement card covers the game: the back key or its close button
    };
    Kind kind = Kind::Tap;
    std::string object;  // the button or the piece; empty for CloseAd
    eng::Vec2 screen;    // where a finger would go down, screen pixels from the bottom-left
    // Drag: where the piece's position must be brought (world units), the
    // centre of its outline or of its handler's box; a finger moves by the
    // same amount as the piece, keeping the offset it picked the piece up with.
    eng::Vec2 target;
    // The object is under a tween (a pulse, a rock, a drop): what a child's eye goes to.
    bool moving = false;
};

// What the player can do now, in the world's object order. A button or piece
// is offered when its object is active, its sprite (if it has one) is not
// fully transparent, the point a finger aims at (the centre of its collider,
// or the nearest point of the stage to it when the collider reaches past the
// stage's edge) lies on the main camera's 16:9 stage (what a wider or taller
// screen shows beside the stage waits there), and a press there would land on it
// (no other collider in front, as a panel or a dialog would be; a UI
// button's area takes a press first). A sprite button or UI button must be
// enabled; a piece must carry a live drag handler whose own piece flag is
// set, and is offered with the place its handler's table gives it. While an
// advertisement card covers the game (`adCardShowing`, which the front end
// knows) closing it is all there is to do: a release on its close button
// (`adClose`, screen pixels from the bottom-left, when the front end says
// where it is; else the middle of the screen) or the back key.
//
// A button marked for grown-ups only (GrownUpsOnly: the digit keys of the
// gate before a store link) is offered to keyboard and controller play
// (`OfferedTo::Anyone`), never to a child's hand (autoplay, the "show me"
// hand, the monkey): of the gate, those see its close button alone.
//
// The query reads the running game only (buttons, handlers, their tables,
// the progress record), never a list of what a level does; it changes nothing.
enum class OfferedTo { Child, Anyone };
std::vector<PlayerOffer> playerOffers(const eng::World& world, bool adCardShowing = false);
std::vector<PlayerOffer> playerOffers(const eng::World& world, std::optional<eng::Vec2> adClose,
                                      OfferedTo to = OfferedTo::Child);

}  // namespace game
