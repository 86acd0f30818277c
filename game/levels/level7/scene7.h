#pragma once

#include "engine/core/Binding.h"
#include "game/framework/GameManager.h"
#include "game/framework/SceneScript.h"
#include "game/interaction/OutlineHandler.h"
#include "game/interaction/PieceTables.h"

namespace game {

// Level 7's drag handler, attached to each piece of the house's shell in
// turn. The piece snaps in as soon as it lies within 0.4 of its outline on
// both axes while it is dragged: it vanishes, the outline shows as the built
// part and the level script brings in the next piece. While it is held its
// outline shows faintly; let go anywhere else it goes back to where it waited.
class s7_Drag1 : public OutlineHandler<s7_Drag1> {
public:
    static constexpr const char* className = "s7_Drag1";
    static const DragTable table;  // kWallPieces, in scene7.cpp
};

// The pieces of the house's shell, one after another: each slides in for a
// second to where it waits, pulsing, and is the player's once it is there.
// Each arrow bobs down onto the top of its piece's outline; the placement of
// a piece brings the next row's piece in, and the roof's brings step11.
// clang-format off
inline constexpr PieceRow kWallPieces[] = {
    // arrival  hand-over  piece    waits at (x, y)      log line              flag              hint arrow at (x, y)              outline's burst  then
    {"step1",   "step2",   "back",  {-2.59f, -2.44f},    "back deewar drag",   &GameManager::p1, {ArrowKind::Down, 0.28f, 1.48f},  OnOutline{"prtt1"}},
    {"step3",   "step4",   "front", {2.74f, -2.48f},     "front deewar drag",  &GameManager::p2, {ArrowKind::Down, 0.28f, 1.21f},  OnOutline{"prtt2"}},
    {"step5",   "step6",   "ls",    {-3.81f, -2.008f},   "left side  drag",    &GameManager::p3, {ArrowKind::Down, -2.59f, 1.46f}, OnOutline{"prtt3"}},
    {"step7",   "step8",   "rs",    {3.7669f, -1.8989f}, "right side drag",    &GameManager::p4, {ArrowKind::Down, 2.81f, 1.36f},  OnOutline{"prtt4"}},
    {"step9",   "step10",  "roof",  {-1.56f, -2.419f},   "Roof drag",          &GameManager::p5, {ArrowKind::Down, -0.05f, 1.38f}, OnOutline{"prtt5"}, "step11"},
};
// clang-format on

// Level 7 (build index 7), the walls and the roof: the back wall, the front
// wall, the left side, the right side and the roof come in one after another;
// each is handed to the player once it has slid in, and s7_Drag1 places it on
// its outline. After the roof, the cheer, and "next" drops in.
class scene7 : public eng::Bound<scene7, SceneScript> {
public:
    static constexpr const char* className = "scene7";

    void start() override;

    void step11();  // the roof is on
    void next();
    void particles();

    static constexpr auto steps = eng::stepTable<scene7>(
        {
            {"step11", &scene7::step11},
            {"next", &scene7::next},
            {"particles", &scene7::particles},
            {"play", &scene7::play},
        },
        eng::rowSteps<&scene7::arrive<s7_Drag1>>(kWallPieces, &PieceRow::arrival),
        eng::rowSteps<&scene7::handOver<s7_Drag1>>(kWallPieces, &PieceRow::handOver),
        eng::rowCalls(kWallPieces, &PieceRow::placed));
};

}  // namespace game
