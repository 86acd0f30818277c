#include "game/levels/level8/s8_Drag1.h"

#include "game/levels/level8/scene8.h"

namespace game {

namespace {

// Each arrow bobs down onto the top of its piece's place on the house.
// clang-format off
constexpr OutlinePiece kPlaces[] = {
    // piece   flag              hint arrow at (x, y)                particle  step called on placement
    {"u",     &GameManager::p1, {ArrowKind::Down, -0.069f, 1.284f},  "prtt1",  eng::Step::of<scene8>("step3")},
    {"d",     &GameManager::p2, {ArrowKind::Down, 0.93f, -0.16f},    "prtt2",  eng::Step::of<scene8>("step5")},
    {"door",  &GameManager::p3, {ArrowKind::Down, 0.1054f, 0.925f},  "prtt3",  eng::Step::of<scene8>("step7")},
    {"w1",    &GameManager::p4, {ArrowKind::Down, 1.889f, 0.8f},     "prtt4",  eng::Step::of<scene8>("step9")},
    {"w2",    &GameManager::p5, {ArrowKind::Down, -2.07f, 0.786f},   "prtt5",  eng::Step::of<scene8>("step11")},
    {"gl",    &GameManager::p6, {ArrowKind::Down, -2.18f, 1.38f},    "prtt6",  eng::Step::of<scene8>("step13")},
    {"gr",    &GameManager::p7, {ArrowKind::Down, 2.1f, -0.55f},     "prtt7",  eng::Step::of<scene8>("step15")},
    {"text",  &GameManager::p8, {ArrowKind::Down, -0.0062f, 1.52f},  "prtt8",  &scene8::step17},
};
// clang-format on

}  // namespace

const OutlineTable s8_Drag1::table{0.3f, kPlaces};

}  // namespace game
