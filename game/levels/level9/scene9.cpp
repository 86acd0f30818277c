#include "game/levels/level9/scene9.h"

#include "engine/tween/Ease.h"

namespace game {

namespace {

constexpr const char* kHouse = "zorbel";  // the house root, kept alive since level 8

}  // namespace

// Every piece slides onto the middle of the table for a second, pulsing.
const DragTable s9_Drag1::table =
    dragTable<scene9>(kFurniturePieces, {.seconds = 1, .ease = eng::Ease::Linear, .at = {0, -2.24f}});

// The house stays with the player but out of view; the finale brings it
// back. A level 9 reached without level 8 has no house, and the furnishing
// still plays through to the finale.
void scene9::start() {
    if (eng::Object* house = world().tryFind(kHouse))
        house->setLocalPosition({100, 100, 0});
    else
        log("level 9: no house \"zorbel\" came with the player; level 9 plays without it");
    arrive<s9_Drag1>(kFurniturePieces[0]);  // step1
}

void scene9::step39() {
    playCue("nicesound");
    next();
}

void scene9::next() {
    bringInNext(2.98f, -2.5f);
    particles();
}

void scene9::particles() { successCue("pr1"); }

}  // namespace game
