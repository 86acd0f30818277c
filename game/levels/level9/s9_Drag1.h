#pragma once

#include "game/interaction/OutlineHandler.h"

namespace game {

// Level 9's drag handler, on the piece that is in the player's hands. Held,
// the piece shows its faint outline and its hint arrow (down for most, left
// for the towel, the thermos, the salt, the upper kettle, the plate and the
// grandpa's portrait, right for the cup); the moment it is inside its
// outline's box it snaps in and the next piece comes. The last piece bursts
// no stars of its own: the end's confetti comes in the same moment.
class s9_Drag1 : public OutlineHandler<s9_Drag1> {
public:
    static constexpr const char* className = "s9_Drag1";
    static const OutlineTable table;
};

}  // namespace game
