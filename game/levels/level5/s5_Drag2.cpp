#include "game/levels/level5/s5_Drag2.h"

#include "game/levels/level5/scene5.h"

namespace game {

namespace {

// Pillars 1 and 2 stand at the back corners of the footprint, 3 and 4 in the
// holes. Pillar 3's arrow points at its hole rather than above its top.
// clang-format off
constexpr OutlinePiece kPillars[] = {
    // pillar flag              hint arrow at (x, y)                particle  step called on placement
    {"pl1",   &GameManager::p3, {ArrowKind::Down, -2.41f, 1.18f},   "prtt1",  eng::Step::of<scene5>("step10")},
    {"pl2",   &GameManager::p4, {ArrowKind::Down, 2.25f, 1.32f},    "prtt2",  eng::Step::of<scene5>("step12")},
    {"pl3",   &GameManager::p5, {ArrowKind::Down, -3.009f, -0.799f}, "prtt3", eng::Step::of<scene5>("step14")},
    {"pl4",   &GameManager::p6, {ArrowKind::Down, 2.6f, 0.72f},     "prtt4",  &scene5::step16},
};
// clang-format on

}  // namespace

const OutlineTable s5_Drag2::table{0.5f, kPillars};

}  // namespace game
