#pragma once

#include <string_view>

#include "engine/core/Binding.h"
#include "engine/core/Routine.h"
#include "game/framework/GameManager.h"
#include "game/framework/SceneScript.h"

namespace game {

struct HammerStage;

// The four hand-overs: a tool, pulsing at rest, is given to the player with
// the drag handler and its flag. Each row is a step of scene1.
struct ToolHandOver {
    eng::StepName step;        // "hm"
    std::string_view tool;     // the object that gets the handler
    std::string_view logLine;  // written as it is handed over
    bool GameManager::*flag;   // set for the drag handler
};

// clang-format off
inline constexpr ToolHandOver kToolHandOvers[] = {
    // step    tool      log line        flag
    {"hm",    "hammer", "hammer1 drag", &GameManager::p1},
    {"b5",    "hammer", "hammer2 drag", &GameManager::p2},
    {"b10",   "hammer", "hammer3 drag", &GameManager::p3},
    {"bomb1", "drill",  "drill drag",   &GameManager::p4},
};
// clang-format on

// Level 1 (build index 1), the demolition of the old house, in four phases:
// the wrecking ball comes in and swings at the house when tapped; the hammer
// is dragged onto the house three times and strikes there; the drill is
// dragged onto it once and drills; then the "next" button drops in.
// The drag handler DragScene1 calls hammer1, hammer2, hammer3 and drill.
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
    void move1();
    void hammer();  // then the first hand-over, hm

    // Phase 2: three hammer stages of seven strike steps each (table in
    // scene1Hammer.cpp), their exits and the hand-overs b5 and b10.
    void hammer1();
    void b1();
    void bb2();
    void bb3();
    void b2();
    void b3();
    void b4();
    void hammer2();
    void b6();
    void bb7();
    void bb8();
    void b7();
    void b8();
    void b9();
    void hammer3();
    void b11();
    void bb12();
    void bb13();
    void b12();
    void b13();
    void b14();
    void move2();
    void move3();
    void hammer44();

    // Phase 3: the drill, handed over by bomb1.
    void bomb();
    void drill();
    void move4();

    // Phase 4: the finish.
    void play11();
    void particles();
    void play();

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
    // Strike step `step` (0 = the stage's entry step, 6 = its last) of a stage.
    void strike(const HammerStage& stage, int step);
    // Brings the hammer back to its resting place below the house, pulsing.
    void returnHammer(eng::Step next);
    // Hands a tool to the player: the drag handler and the tool's flag.
    void handOver(const ToolHandOver& h);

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
            {"hammer", &scene1::hammer},
            {"hammer1", &scene1::hammer1},
            {"b1", &scene1::b1},
            {"bb2", &scene1::bb2},
            {"bb3", &scene1::bb3},
            {"b2", &scene1::b2},
            {"b3", &scene1::b3},
            {"b4", &scene1::b4},
            {"hammer2", &scene1::hammer2},
            {"b6", &scene1::b6},
            {"bb7", &scene1::bb7},
            {"bb8", &scene1::bb8},
            {"b7", &scene1::b7},
            {"b8", &scene1::b8},
            {"b9", &scene1::b9},
            {"hammer3", &scene1::hammer3},
            {"b11", &scene1::b11},
            {"bb12", &scene1::bb12},
            {"bb13", &scene1::bb13},
            {"b12", &scene1::b12},
            {"b13", &scene1::b13},
            {"b14", &scene1::b14},
            {"move2", &scene1::move2},
            {"move3", &scene1::move3},
            {"hammer44", &scene1::hammer44},
            {"bomb", &scene1::bomb},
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
        eng::rowSteps<&scene1::handOver>(kToolHandOvers, &ToolHandOver::step));
};

}  // namespace game
