#pragma once

#include <cstddef>

#include "engine/core/Binding.h"
#include "engine/core/Routine.h"
#include "game/framework/GameManager.h"
#include "game/framework/SceneScript.h"
#include "game/interaction/PieceTables.h"
#include "game/interaction/TargetBoxHandler.h"

namespace game {

// Level 1's drag handler, attached to the hammer for each of its three stages
// and to the drill. The stage is told by the tool's name and the flag that the
// hand-over set; the moment the tool is inside the stage's box on the house it
// snaps to the stage's spot and the level script's stage step runs. A release
// anywhere else sends the tool back to where it rested.
class DragScene1 : public TargetBoxHandler<DragScene1> {
public:
    static constexpr const char* className = "DragScene1";
    static const DragTable table;  // kTools, in scene1.cpp
};

// The four hand-overs: a tool comes back to rest below the house, bouncing,
// resumes the pulse it was frozen with and pulses again, and is given to the
// player. The boxes lie further right from stage to stage, one per crack;
// each spot puts the hammer's head on its crack (the drill's bit on the
// fourth), and the stage's first strike step (or the drill's) runs.
// clang-format off
inline constexpr PieceRow kTools[] = {
    // arrival  hand-over  tool      waits at (x, y)   log line        flag              hint arrow at (x, y)             box: minX, maxX, minY, maxY, snap to (x, y, z), log line                       then
    {"hammer",  "hm",      "hammer", {-4.11f, -2.46f}, "hammer1 drag", &GameManager::p1, {ArrowKind::Down, -2.42f, 1.7f},  IntoBox{{-4.72f, -1.63f, -1.04f, 2.43f}, {-4.318f, -0.0769f, 0}, "hammer1 debug"}, "hammer1"},
    {"move2",   "b5",      "hammer", {-4.11f, -2.46f}, "hammer2 drag", &GameManager::p2, {ArrowKind::Down, -0.97f, 1.7f},  IntoBox{{-3.62f, 0.28f, -0.9f, 2.32f},   {-2.7f, -0.058f, 0},    "hammer2 debug"}, "hammer2"},
    {"move3",   "b10",     "hammer", {-4.11f, -2.46f}, "hammer3 drag", &GameManager::p3, {ArrowKind::Down, 0.6f, 1.7f},    IntoBox{{-2.13f, 1.55f, -0.94f, 2.32f},  {-1.143f, -0.208f, 0},  "hammer3 debug"}, "hammer3"},
    {"bomb",    "bomb1",   "drill",  {3.88f, -0.73f},  "drill drag",   &GameManager::p4, {ArrowKind::Down, 0.12f, -0.51f}, IntoBox{{-0.76f, 1.16f, -2.33f, -0.57f}, {0.56f, -0.88f, 0},     "drill debug"},   "drill"},
};
// clang-format on

// The hammer's strike steps: three stages of seven, each stage one chain
// (lift, strike, lift, strike, lift, strike, settle; scene1Hammer.cpp). The
// first of each is the step its tool row calls on placement.
struct Strike {
    eng::StepName step;
};
inline constexpr size_t kStrikesPerStage = 7;
// clang-format off
inline constexpr Strike kStrikes[] = {
    {"hammer1"}, {"b1"},  {"bb2"},  {"bb3"},  {"b2"},  {"b3"},  {"b4"},
    {"hammer2"}, {"b6"},  {"bb7"},  {"bb8"},  {"b7"},  {"b8"},  {"b9"},
    {"hammer3"}, {"b11"}, {"bb12"}, {"bb13"}, {"b12"}, {"b13"}, {"b14"},
};
// clang-format on

// Level 1 (build index 1), the demolition of the old house, in four phases:
// the wrecking ball comes in and swings at the house when tapped; the hammer
// is dragged onto the house three times and strikes there; the drill is
// dragged onto it once and drills; then the "next" button drops in.
class scene1 : public eng::Bound<scene1, SceneScript> {
public:
    static constexpr const char* className = "scene1";

    void start() override;

    // Phase 1: the wrecking ball.
    void hit();
    void a1();
    void a2();
    void a3();
    void a4();
    void a5();
    void a6();
    void move1();  // then the hammer comes (kTools)

    // Phase 2: the three hammer stages (kStrikes); after the third the hammer
    // leaves, and the drill comes.
    void hammer44();

    // Phase 3: the drill.
    void drill();
    void move4();

    // Phase 4: the finish.
    void play11();
    void particles();

    // The cracks on the house.
    void crack88();
    void crack882();
    void crack1();
    void crack11();
    void crack2();
    void crack22();
    void crack3();
    void crack33();
    void crack44();

    // Steps that nothing in the level calls; the scene may bind them.
    void crack4();
    void hh();  // hides the house and shows the soil
    void ss();
    eng::Routine waitforAnimation4(float duration);  // seconds, then play11

private:
    // A strike step: its turn of the hammer, in its stage's chain.
    void strike(const Strike& s);

public:
    static constexpr auto steps = eng::stepTable<scene1>(
        {
            {"hit", &scene1::hit},
            {"a1", &scene1::a1},
            {"a2", &scene1::a2},
            {"a3", &scene1::a3},
            {"a4", &scene1::a4},
            {"a5", &scene1::a5},
            {"a6", &scene1::a6},
            {"move1", &scene1::move1},
            {"hammer44", &scene1::hammer44},
            {"drill", &scene1::drill},
            {"move4", &scene1::move4},
            {"play11", &scene1::play11},
            {"particles", &scene1::particles},
            {"play", &scene1::play},
            {"crack88", &scene1::crack88},
            {"crack882", &scene1::crack882},
            {"crack1", &scene1::crack1},
            {"crack11", &scene1::crack11},
            {"crack2", &scene1::crack2},
            {"crack22", &scene1::crack22},
            {"crack3", &scene1::crack3},
            {"crack33", &scene1::crack33},
            {"crack44", &scene1::crack44},
            {"crack4", &scene1::crack4},
            {"hh", &scene1::hh},
            {"ss", &scene1::ss},
        },
        eng::rowSteps<&scene1::arrive<DragScene1>>(kTools, &PieceRow::arrival),
        eng::rowSteps<&scene1::handOver<DragScene1>>(kTools, &PieceRow::handOver),
        eng::rowCalls(kTools, &PieceRow::placed), eng::rowSteps<&scene1::strike>(kStrikes, &Strike::step));
};

}  // namespace game
