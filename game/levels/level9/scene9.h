#pragma once

#include <string_view>

#include "engine/core/Binding.h"
#include "engine/core/Steps.h"
#include "game/framework/GameManager.h"
#include "game/framework/SceneScript.h"

namespace game {

// Nineteen pieces, each an arrival step (the piece slides onto the table,
// pulsing) and a hand-over step (the line in the log, the drag handler and
// the flag). The placement of a piece calls the next row's arrival.
struct FurniturePiece {
    eng::StepName arrival;     // "step1"
    eng::StepName handOver;    // "step2"
    std::string_view piece;    // "b1"; its outline is "b1a"
    std::string_view logLine;  // written as the piece is handed over, exactly so
    bool GameManager::*flag;   // set while the piece is in the player's hands
};

// clang-format off
inline constexpr FurniturePiece kFurniturePieces[] = {
    // arrival   hand-over  piece   log line                flag
    {"step1",   "step2",   "b1",   "left 1  drag",          &GameManager::p1},
    {"step3",   "step4",   "b2",   "left 2  drag",          &GameManager::p2},
    {"step5",   "step6",   "b3",   "right 1  drag",         &GameManager::p3},
    {"step7",   "step8",   "b4",   "towel  drag",           &GameManager::p4},
    {"step9",   "step10",  "b5",   "tea pot drag",          &GameManager::p5},
    {"step11",  "step12",  "b6",   "left kettle drag",      &GameManager::p6},
    {"step13",  "step14",  "b7",   "left kettle 2 drag",    &GameManager::p7},
    {"step15",  "step16",  "b8",   "fruit left drag",       &GameManager::p8},
    {"step17",  "step18",  "b9",   "kettle right 1 drag",   &GameManager::p9},
    {"step19",  "step20",  "b10",  "fruit right drag",      &GameManager::p10},
    {"step21",  "step22",  "b11",  "kettle right 2 drag",   &GameManager::p11},
    {"step23",  "step24",  "b12",  "thermos drag",          &GameManager::p12},
    {"step25",  "step26",  "b13",  " salt drag",            &GameManager::p13},
    {"step27",  "step28",  "b14",  "kettle upper drag",     &GameManager::p14},
    {"step29",  "step30",  "b15",  "plate  drag",           &GameManager::p15},
    {"step31",  "step32",  "b16",  "cupp  drag",            &GameManager::p16},
    {"step33",  "step34",  "b17",  "basen  drag",           &GameManager::p17},
    {"step35",  "step36",  "b18",  "portrait  drag",        &GameManager::p18},
    {"step37",  "step38",  "b19",  "portrait  drag",        &GameManager::p19},
};
// clang-format on

// Level 9 (build index 9), the furnishing: inside the new house the nineteen
// pieces come, one after the other, onto the middle of the table at the
// bottom of the screen, pulsing; the player drags each onto its faint
// outline on the shelves, the steps and the wall (the handler s9_Drag1 calls
// the next arrival, and step39 after the last). Then the praise, and "next"
// bounces in over the confetti and leads to the finale. The house the player
// built came along from level 8 and waits out of view until the finale.
class scene9 : public eng::Bound<scene9, SceneScript> {
public:
    static constexpr const char* className = "scene9";

    void start() override;

    void step39();  // after the nineteenth placement
    void next();
    void particles();
    void play();

private:
    void arrive(const FurniturePiece& p);
    void handOver(const FurniturePiece& p);

public:
    static constexpr auto steps = eng::stepTable<scene9>(
        {
            {"step39", &scene9::step39},
            {"next", &scene9::next},
            {"particles", &scene9::particles},
            {"play", &scene9::play},
        },
        eng::rowSteps<&scene9::arrive>(kFurniturePieces, &FurniturePiece::arrival),
        eng::rowSteps<&scene9::handOver>(kFurniturePieces, &FurniturePiece::handOver));
};

}  // namespace game
