#pragma once

#include "game/interaction/OutlineHandler.h"

namespace game {

// Level 7's drag handler, attached to each piece of the house's shell in
// turn. The piece snaps in as soon as it lies within 0.4 of its outline on
// both axes while it is dragged: it vanishes, the outline shows as the built
// part and the level script brings in the next piece. While it is held its
// outline shows faintly; let go anywhere else it goes back to where it waited.
class s7_Drag1 : public OutlineHandler<s7_Drag1> {
public:
    static constexpr const char* className = "s7_Drag1";
    static const OutlineTable table;
};

}  // namespace game
