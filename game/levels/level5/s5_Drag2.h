#pragma once

#include "game/interaction/OutlineHandler.h"

namespace game {

// Level 5's pillar handler, attached to each pillar as it is handed over.
// Picked up, the pillar's outline shows at half strength; the moment the
// pillar's top is within 0.4 of the outline's on both axes it snaps in, with
// the pointer still down, and scene5 brings the next pillar in. A release
// anywhere else sends it back to where it was handed over, pulsing slowly.
class s5_Drag2 : public OutlineHandler<s5_Drag2> {
public:
    static constexpr const char* className = "s5_Drag2";
    static const OutlineTable table;
};

}  // namespace game
