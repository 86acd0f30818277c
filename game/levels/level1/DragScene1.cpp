#include "game/levels/level1/DragScene1.h"

#include "game/levels/level1/scene1.h"

namespace game {

namespace {

// The boxes lie further right from stage to stage, one per crack; each spot
// puts the hammer's head on its crack (the drill's bit on the fourth).
// clang-format off
constexpr TargetBoxStage kStages[] = {
    // tool    flag              hint arrow at (x, y)              box: minX, maxX, minY, maxY      snap to (x, y, z)       log line         step
    {"hammer", &GameManager::p1, {ArrowKind::Down, -2.42f, 1.7f},  {-4.72f, -1.63f, -1.04f, 2.43f}, {-4.318f, -0.0769f, 0}, "hammer1 debug", &scene1::hammer1},
    {"hammer", &GameManager::p2, {ArrowKind::Down, -0.97f, 1.7f},  {-3.62f, 0.28f, -0.9f, 2.32f},   {-2.7f, -0.058f, 0},    "hammer2 debug", &scene1::hammer2},
    {"hammer", &GameManager::p3, {ArrowKind::Down, 0.6f, 1.7f},    {-2.13f, 1.55f, -0.94f, 2.32f},  {-1.143f, -0.208f, 0},  "hammer3 debug", &scene1::hammer3},
    {"drill",  &GameManager::p4, {ArrowKind::Down, 0.12f, -0.51f}, {-0.76f, 1.16f, -2.33f, -0.57f}, {0.56f, -0.88f, 0},     "drill debug",   &scene1::drill},
};
// clang-format on

}  // namespace

const TargetBoxTable DragScene1::table{kStages};

}  // namespace game
