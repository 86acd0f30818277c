#include "game/levels/level7/scene7.h"

#include "engine/tween/Ease.h"
#include "game/levels/level7/s7_Drag1.h"

namespace game {

namespace {
constexpr int kNextLevel = 8;
}  // namespace

// The back wall comes first (step1).
void scene7::start() { arrive(kWallPieces[0]); }

// The piece slides in for a second, pulsing all the while; only at the end
// of the slide is it handed over, so it cannot be dragged on its way in.
void scene7::arrive(const WallPiece& p) {
    moveTo(p.piece, {.x = p.x, .y = p.y, .ease = eng::Ease::Linear}, p.handOver);
    pulse(p.piece);
}

void scene7::handOver(const WallPiece& p) { handOverPiece<s7_Drag1>(p.piece, p.logLine, p.flag); }

void scene7::step11() {
    playCue("yeee");
    next();
}

void scene7::next() {
    bringInNext(3.89f, -1.47f);
    particles();
}

void scene7::particles() { successCue("pr1"); }

void scene7::play() {
    playCue("click");
    loadLevel(kNextLevel);
}

}  // namespace game
