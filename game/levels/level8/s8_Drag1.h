#pragma once

#include "game/interaction/OutlineHandler.h"

namespace game {

// Level 8's drag handler, attached to each fitting as it is handed over. The
// piece's outline shows faintly while it is held; the moment the piece is
// inside its outline's box it snaps in, and the level script brings the next
// fitting (or, after the sign, the style bars). A release anywhere else sends
// it back to where it waited.
class s8_Drag1 : public OutlineHandler<s8_Drag1> {
public:
    static constexpr const char* className = "s8_Drag1";
    static const OutlineTable table;
};

}  // namespace game
