#pragma once

#include <string_view>

#include "engine/core/Binding.h"
#include "game/framework/GameManager.h"
#include "game/framework/SceneScript.h"

namespace game {

// One piece of the house's shell: its arrival step slides it in to where it
// waits and pulses it; its hand-over step, called when the slide is done,
// gives it to the player.
struct WallPiece {
    eng::StepName arrival;     // "step1": slides the piece in, pulsing
    eng::StepName handOver;    // "step2": the log line, the handler and the flag
    std::string_view piece;    // "back"; its outline is "backa"
    float x, y;                // where it waits for the player (world units)
    std::string_view logLine;  // written as it is handed over
    bool GameManager::*flag;   // set for the drag handler, cleared by its placement
};

// clang-format off
inline constexpr WallPiece kWallPieces[] = {
    // arrival  hand-over  piece    waits at (x, y)       log line              flag
    {"step1",   "step2",   "back",  -2.59f,  -2.44f,   "back deewar drag",   &GameManager::p1},
    {"step3",   "step4",   "front",  2.74f,  -2.48f,   "front deewar drag",  &GameManager::p2},
    {"step5",   "step6",   "ls",    -3.81f,  -2.008f,  "left side  drag",    &GameManager::p3},
    {"step7",   "step8",   "rs",     3.7669f, -1.8989f, "right side drag",   &GameManager::p4},
    {"step9",   "step10",  "roof",  -1.56f,  -2.419f,  "Roof drag",          &GameManager::p5},
};
// clang-format on

// Level 7 (build index 7), the walls and the roof: the back wall, the front
// wall, the left side, the right side and the roof come in one after another;
// each is handed to the player once it has slid in, and the drag handler
// s7_Drag1 calls the next arrival step (step3 ... step9) when it snaps in on
// its outline, and step11 after the roof. Then the cheer, and "next" drops in.
class scene7 : public eng::Bound<scene7, SceneScript> {
public:
    static constexpr const char* className = "scene7";

    void start() override;

    void step11();  // the roof is on
    void next();
    void particles();
    void play();

private:
    void arrive(const WallPiece& p);
    void handOver(const WallPiece& p);

public:
    static constexpr auto steps = eng::stepTable<scene7>(
        {
            {"step11", &scene7::step11},
            {"next", &scene7::next},
            {"particles", &scene7::particles},
            {"play", &scene7::play},
        },
        eng::rowSteps<&scene7::arrive>(kWallPieces, &WallPiece::arrival),
        eng::rowSteps<&scene7::handOver>(kWallPieces, &WallPiece::handOver));
};

}  // namespace game
