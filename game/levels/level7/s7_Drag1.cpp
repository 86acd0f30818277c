#include "game/levels/level7/s7_Drag1.h"

#include "game/levels/level7/scene7.h"

namespace game {

namespace {

// Each arrow bobs down onto the top of its piece's outline.
// clang-format off
constexpr OutlinePiece kWalls[] = {
    // piece   flag              hint arrow at (x, y)              particle  step called on placement
    {"back",  &GameManager::p1, {ArrowKind::Down, 0.28f, 1.48f},  "prtt1",  eng::Step::of<scene7>("step3")},
    {"front", &GameManager::p2, {ArrowKind::Down, 0.28f, 1.21f},  "prtt2",  eng::Step::of<scene7>("step5")},
    {"ls",    &GameManager::p3, {ArrowKind::Down, -2.59f, 1.46f}, "prtt3",  eng::Step::of<scene7>("step7")},
    {"rs",    &GameManager::p4, {ArrowKind::Down, 2.81f, 1.36f},  "prtt4",  eng::Step::of<scene7>("step9")},
    {"roof",  &GameManager::p5, {ArrowKind::Down, -0.05f, 1.38f}, "prtt5",  &scene7::step11},
};
// clang-format on

}  // namespace

const OutlineTable s7_Drag1::table{0.3f, kWalls};

}  // namespace game
