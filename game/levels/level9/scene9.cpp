#include "game/levels/level9/scene9.h"

#include "engine/tween/Ease.h"
#include "game/levels/level9/s9_Drag1.h"

namespace game {

namespace {

constexpr const char* kHouse = "zorbel";  // the house root, kept alive since level 8
constexpr int kFinale = 10;

}  // namespace

// The house stays with the player but out of view; the finale brings it
// back. A level 9 reached without level 8 has no house, and the furnishing
// still plays through to the finale.
void scene9::start() {
    if (eng::Object* house = world().tryFind(kHouse))
        house->setLocalPosition({100, 100, 0});
    else
        log("level 9: no house \"zorbel\" came with the player; level 9 plays without it");
    arrive(kFurniturePieces[0]);  // step1
}

// Every piece slides onto the middle of the table; it is the player's only
// once it is there.
void scene9::arrive(const FurniturePiece& p) {
    moveTo(p.piece, {.x = 0, .y = -2.24, .ease = eng::Ease::Linear}, p.handOver);
    pulse(p.piece);
}

void scene9::handOver(const FurniturePiece& p) { handOverPiece<s9_Drag1>(p.piece, p.logLine, p.flag); }

void scene9::step39() {
    playCue("nicesound");
    next();
}

void scene9::next() {
    bringInNext(2.98f, -2.5f);
    particles();
}

void scene9::particles() { successCue("pr1"); }

void scene9::play() {
    playCue("click");
    loadLevel(kFinale);
}

}  // namespace game
