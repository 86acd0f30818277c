#pragma once

#include "engine/core/Binding.h"
#include "game/framework/GameManager.h"
#include "game/framework/SceneScript.h"
#include "game/interaction/OutlineHandler.h"
#include "game/interaction/PieceTables.h"

namespace game {

// Level 9's drag handler, on the piece that is in the player's hands. Held,
// the piece shows its faint outline and its hint arrow (down for most, left
// for the towel, the thermos, the salt, the upper kettle, the plate and the
// grandpa's portrait, right for the cup); the moment it is inside its
// outline's box it snaps in and the next piece comes. The last piece bursts
// no stars of its own: the end's confetti comes in the same moment.
class s9_Drag1 : public OutlineHandler<s9_Drag1> {
public:
    static constexpr const char* className = "s9_Drag1";
    static const DragTable table;  // kFurniturePieces, in scene9.cpp
};

// Nineteen pieces, each an arrival step (the piece slides onto the middle of
// the table, pulsing) and a hand-over step (the line in the log, exactly so,
// the drag handler and the flag). Each arrow sits just off its piece's place:
// a down arrow above it, a left arrow to its right, the right arrow to its
// left. The placement of a piece brings the next row's in, the last step39.
// clang-format off
inline constexpr PieceRow kFurniturePieces[] = {
    // arrival  hand-over  piece  waits  log line                flag               hint arrow at (x, y)                 outline's burst   then
    {"step1",   "step2",   "b1",  {},    "left 1  drag",         &GameManager::p1,  {ArrowKind::Down,  -1.98f,  0.94f},  OnOutline{"prtt1"}},
    {"step3",   "step4",   "b2",  {},    "left 2  drag",         &GameManager::p2,  {ArrowKind::Down,  -1.28f,  0.93f},  OnOutline{"prtt2"}},
    {"step5",   "step6",   "b3",  {},    "right 1  drag",        &GameManager::p3,  {ArrowKind::Down,  1.005f,  0.928f}, OnOutline{"prtt3"}},
    {"step7",   "step8",   "b4",  {},    "towel  drag",          &GameManager::p4,  {ArrowKind::Left,  -1.32f,  1.69f},  OnOutline{"prtt4"}},
    {"step9",   "step10",  "b5",  {},    "tea pot drag",         &GameManager::p5,  {ArrowKind::Down,  1.99f,   1.85f},  OnOutline{"prtt5"}},
    {"step11",  "step12",  "b6",  {},    "left kettle drag",     &GameManager::p6,  {ArrowKind::Down,  -2.95f,  1.58f},  OnOutline{"prtt6"}},
    {"step13",  "step14",  "b7",  {},    "left kettle 2 drag",   &GameManager::p7,  {ArrowKind::Down,  -3.42f,  1.25f},  OnOutline{"prtt7"}},
    {"step15",  "step16",  "b8",  {},    "fruit left drag",      &GameManager::p8,  {ArrowKind::Down,  -4.17f,  0.95f},  OnOutline{"prtt8"}},
    {"step17",  "step18",  "b9",  {},    "kettle right 1 drag",  &GameManager::p9,  {ArrowKind::Down,  3.56f,   1.47f},  OnOutline{"prtt9"}},
    {"step19",  "step20",  "b10", {},    "fruit right drag",     &GameManager::p10, {ArrowKind::Down,  4.24f,   1.13f},  OnOutline{"prtt10"}},
    {"step21",  "step22",  "b11", {},    "kettle right 2 drag",  &GameManager::p11, {ArrowKind::Down,  3.01f,   1.79f},  OnOutline{"prtt11"}},
    {"step23",  "step24",  "b12", {},    "thermos drag",         &GameManager::p12, {ArrowKind::Left,  -2.67f,  2.11f},  OnOutline{"prtt12"}},
    {"step25",  "step26",  "b13", {},    " salt drag",           &GameManager::p13, {ArrowKind::Left,  -2.35f,  2.12f},  OnOutline{"prtt13"}},
    {"step27",  "step28",  "b14", {},    "kettle upper drag",    &GameManager::p14, {ArrowKind::Left,  -3.33f,  1.75f},  OnOutline{"prtt14"}},
    {"step29",  "step30",  "b15", {},    "plate  drag",          &GameManager::p15, {ArrowKind::Left,  -3.78f,  1.53f},  OnOutline{"prtt15"}},
    {"step31",  "step32",  "b16", {},    "cupp  drag",           &GameManager::p16, {ArrowKind::Right, 3.81f,   1.98f},  OnOutline{"prtt16"}},
    {"step33",  "step34",  "b17", {},    "basen  drag",          &GameManager::p17, {ArrowKind::Down,  -0.035f, 2.216f}, OnOutline{"prtt17"}},
    {"step35",  "step36",  "b18", {},    "portrait  drag",       &GameManager::p18, {ArrowKind::Down,  -1.617f, 1.929f}, OnOutline{"prtt18"}},
    {"step37",  "step38",  "b19", {},    "portrait  drag",       &GameManager::p19, {ArrowKind::Left,  2.287f,  1.875f}, OnOutline{""},        "step39"},
};
// clang-format on

// Level 9 (build index 9), the furnishing: inside the new house the nineteen
// pieces come, one after the other, onto the middle of the table at the
// bottom of the screen, pulsing; the player drags each onto its faint
// outline on the shelves, the steps and the wall (s9_Drag1 places it). Then
// the praise, and "next" bounces in over the confetti and leads to the
// finale. The house the player built came along from level 8 and waits out
// of view until the finale.
class scene9 : public eng::Bound<scene9, SceneScript> {
public:
    static constexpr const char* className = "scene9";

    void start() override;

    void step39();  // after the nineteenth placement
    void next();
    void particles();

    static constexpr auto steps = eng::stepTable<scene9>(
        {
            {"step39", &scene9::step39},
            {"next", &scene9::next},
            {"particles", &scene9::particles},
            {"play", &scene9::play},
        },
        eng::rowSteps<&scene9::arrive<s9_Drag1>>(kFurniturePieces, &PieceRow::arrival),
        eng::rowSteps<&scene9::handOver<s9_Drag1>>(kFurniturePieces, &PieceRow::handOver),
        eng::rowCalls(kFurniturePieces, &PieceRow::placed));
};

}  // namespace game
