#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Routine.h"
#include "game/framework/SceneScript.h"

namespace game {

struct HammerStage;

// Level 1 (build index 1), the demolition of the old house, in four phases:
// the wrecking ball comes in and swings at the house when tapped; the hammer
// is dragged onto the house three times and strikes there; the drill is
// dragged onto it once and drills; then the "next" button drops in.
// The drag handler DragScene1 calls hammer1, hammer2, hammer3 and drill.
class scene1 : public eng::Bound<scene1, SceneScript> {
public:
    static constexpr const char* className = "scene1";
    static void bind(eng::Binder<scene1>& b);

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
    void hammer();
    void hm();

    // Phase 2: three hammer stages of seven strike steps each (table in
    // scene1Hammer.cpp), their exits and hand-overs.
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
    void b5();
    void b10();
    void hammer44();

    // Phase 3: the drill.
    void bomb();
    void bomb1();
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
    using SceneScript::play;  // the sound-cue verb, beside the step of that name

    // Strike step `step` (0 = the stage's entry step, 6 = its last) of a stage.
    void strike(const HammerStage& stage, int step);
    // Brings the hammer back to its resting place below the house, pulsing.
    void returnHammer(const char* next);
    // Hands a tool to the player: the drag handler and the tool's flag.
    void handOver(const char* tool, const char* logLine, bool GameManager::*flag);
};

}  // namespace game
