// A drag level's table whose row names, as the step after its placement, a
// step that the level script's step table does not list.
#include "game/interaction/PieceTables.h"
#include "tests/steps/probes/Scene5.h"

namespace game {
namespace {
// clang-format off
constexpr PieceRow kPieces[] = {
    {"step1", "step5", "pl1", {1, 2}, "pillar 1 drag", &GameManager::p1, {}, OnOutline{""}, "step5S"},
};
// clang-format on
constexpr DragTable kTable = dragTable<scene5>(kPieces, {});
}  // namespace
}  // namespace game
