#pragma once

#include "game/interaction/TargetBoxHandler.h"

namespace game {

// Level 1's drag handler, attached to the hammer for each of its three stages
// and to the drill. The stage is told by the tool's name and the flag that the
// hand-over set; the moment the tool is inside the stage's box on the house it
// snaps to the stage's spot and the level script's stage step runs. A release
// anywhere else sends the tool back to where it rested.
class DragScene1 : public TargetBoxHandler<DragScene1> {
public:
    static constexpr const char* className = "DragScene1";
    static const TargetBoxTable table;
};

}  // namespace game
