#include "game/levels/level5/s5_Drag1.h"

#include "game/levels/level5/scene5.h"

namespace game {

namespace {

// Each box holds the drill's pivot; at the fixed spot the tip of its screw
// stands on the centre of its mark.
// clang-format off
constexpr TargetBoxStage kDrills[] = {
    // drill flag              hint arrow at (x, y)              box: minX, maxX, minY, maxY      fixed spot (local x, y, z)  log line              step
    {"dl",   &GameManager::p1, {ArrowKind::Down, -2.8f, 0.667f}, {-3.43f, -1.66f, -0.93f, 0.37f}, {-2.886f, -0.293f, 0},     "drill left debug",   eng::Step::of<scene5>("step4")},
    {"dr",   &GameManager::p2, {ArrowKind::Down, 2.72f, 0.84f},  {1.7f, 3.39f, -1.12f, 0.31f},    {2.854f, -0.355f, 0},      "drill right  debug", eng::Step::of<scene5>("step7")},
};
// clang-format on

}  // namespace

const TargetBoxTable s5_Drag1::table{kDrills};

}  // namespace game
