/*
 * Holds the placement data of the furnishing level: a row ties a piece to its flag, its hint
 * arrow, its particle and the step that follows. Control alternates between this table and scene9:
 * the script slides a piece in and hands it over with s9_Drag1, and placing it calls the row's
 * step, which starts the next arrival. Piece n leads to step 2n+1, so "b1" calls step3 and "b18"
 * calls step37; "b19" calls step39, which ends the sequence with the success cue and the "next"
 * button.
 */
#include "game/levels/level9/s9_Drag1.h"

#include "game/levels/level9/scene9.h"

namespace game {

namespace {

// Each arrow sits just off its piece's place: a down arrow above it, a left
// arrow to its right, the right arrow to its left.
// clang-format off
constexpr OutlinePiece kFurniture[] = {
    // piece  flag               hint arrow at (x, y)                 particle   step called on placement
    {"b1",   &GameManager::p1,  {ArrowKind::Down,  -1.98f,  0.94f},  "prtt1",   eng::Step::of<scene9>("step3")},
    {"b2",   &GameManager::p2,  {ArrowKind::Down,  -1.28f,  0.93f},  "prtt2",   eng::Step::of<scene9>("step5")},
    {"b3",   &GameManager::p3,  {ArrowKind::Down,  1.005f,  0.928f}, "prtt3",   eng::Step::of<scene9>("step7")},
    {"b4",   &GameManager::p4,  {ArrowKind::Left,  -1.32f,  1.69f},  "prtt4",   eng::Step::of<scene9>("step9")},
    {"b5",   &GameManager::p5,  {ArrowKind::Down,  1.99f,   1.85f},  "prtt5",   eng::Step::of<scene9>("step11")},
    {"b6",   &GameManager::p6,  {ArrowKind::Down,  -2.95f,  1.58f},  "prtt6",   eng::Step::of<scene9>("step13")},
    {"b7",   &GameManager::p7,  {ArrowKind::Down,  -3.42f,  1.25f},  "prtt7",   eng::Step::of<scene9>("step15")},
    {"b8",   &GameManager::p8,  {ArrowKind::Down,  -4.17f,  0.95f},  "prtt8",   eng::Step::of<scene9>("step17")},
    {"b9",   &GameManager::p9,  {ArrowKind::Down,  3.56f,   1.47f},  "prtt9",   eng::Step::of<scene9>("step19")},
    {"b10",  &GameManager::p10, {ArrowKind::Down,  4.24f,   1.13f},  "prtt10",  eng::Step::of<scene9>("step21")},
    {"b11",  &GameManager::p11, {ArrowKind::Down,  3.01f,   1.79f},  "prtt11",  eng::Step::of<scene9>("step23")},
    {"b12",  &GameManager::p12, {ArrowKind::Left,  -2.67f,  2.11f},  "prtt12",  eng::Step::of<scene9>("step25")},
    {"b13",  &GameManager::p13, {ArrowKind::Left,  -2.35f,  2.12f},  "prtt13",  eng::Step::of<scene9>("step27")},
    {"b14",  &GameManager::p14, {ArrowKind::Left,  -3.33f,  1.75f},  "prtt14",  eng::Step::of<scene9>("step29")},
    {"b15",  &GameManager::p15, {ArrowKind::Left,  -3.78f,  1.53f},  "prtt15",  eng::Step::of<scene9>("step31")},
    {"b16",  &GameManager::p16, {ArrowKind::Right, 3.81f,   1.98f},  "prtt16",  eng::Step::of<scene9>("step33")},
    {"b17",  &GameManager::p17, {ArrowKind::Down,  -0.035f, 2.216f}, "prtt17",  eng::Step::of<scene9>("step35")},
    {"b18",  &GameManager::p18, {ArrowKind::Down,  -1.617f, 1.929f}, "prtt18",  eng::Step::of<scene9>("step37")},
    {"b19",  &GameManager::p19, {ArrowKind::Left,  2.287f,  1.875f}, "",        &scene9::step39},
};
// clang-format on

}  // namespace

// The rows name steps of scene9, so the table is defined here and the handler's header needs no
// include of scene9.h. kFurniture has static storage, so its rows stay valid for the whole run.
const OutlineTable s9_Drag1::table{0.3f, kFurniture};

}  // namespace game
