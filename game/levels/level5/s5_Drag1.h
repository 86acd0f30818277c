#pragma once

#include "game/interaction/TargetBoxHandler.h"

namespace game {

// Level 5's drill handler, attached to each drill as it is handed over. The
// moment the drill is inside its box over its mark (every bound exclusive)
// it is fixed on the mark, with the pointer still down, and scene5 drills the
// hole. A release anywhere else sends it back to where it was handed over.
class s5_Drag1 : public TargetBoxHandler<s5_Drag1> {
public:
    static constexpr const char* className = "s5_Drag1";
    static const TargetBoxTable table;
};

}  // namespace game
