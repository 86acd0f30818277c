/*
 * Starts the piece chain at its first row; the last placement calls step11, which runs the ending.
 */
#include "game/levels/level7/scene7.h"

namespace game {

const DragTable s7_Drag1::table = dragTable<scene7>(kWallPieces, {.seconds = 1, .ease = eng::Ease::Linear});

// The back wall comes first (step1).
void scene7::start() { arrive<s7_Drag1>(kWallPieces[0]); }

void scene7::step11() {
    playCue("yeee");
    next();
}

// Also reachable by name, through the step table.
void scene7::next() {
    bringInNext(3.89f, -1.47f);
    particles();
}

void scene7::particles() { successCue("pr1"); }

}  // namespace game
