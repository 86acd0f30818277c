// Phase 2 of level 1: the hammer, three times. Each stage starts when the drag
// handler has fixed the hammer on the house, and runs one chain of seven
// strike steps: lift, strike, lift, strike, lift (its crack shows faintly),
// strike, settle (its crack shows fully). The hammer turns about the end of
// its handle: z=35 lifts the head, z=0 brings it down on the house.

#include <array>

#include "game/levels/level1/scene1.h"

namespace game {

// What tells the three stages apart.
struct HammerStage {
    std::array<eng::Step, 7> chain;  // the strike steps; the first is called by the drag handler
    int pauseAt;                     // the strike step that pauses the hammer's tweens (its pulse)
    float firstLift;                 // degrees per second of the first lift
    void (scene1::*faintCrack)();    // the stage's crack at alpha 0.3 ...
    void (scene1::*fullCrack)();     // ... and at alpha 1
    eng::Step exit;                  // called when the hammer has settled
};

namespace {

constexpr float kSwing = 125;  // degrees per second of every other swing

// clang-format off
constexpr HammerStage kStage1{
    {&scene1::hammer1, &scene1::b1, &scene1::bb2, &scene1::bb3, &scene1::b2, &scene1::b3, &scene1::b4},
    0, kSwing, &scene1::crack1, &scene1::crack11, &scene1::move2};
// The second stage lifts almost at once (1255 °/s) and pauses one step later.
constexpr HammerStage kStage2{
    {&scene1::hammer2, &scene1::b6, &scene1::bb7, &scene1::bb8, &scene1::b7, &scene1::b8, &scene1::b9},
    1, 1255, &scene1::crack2, &scene1::crack22, &scene1::move3};
constexpr HammerStage kStage3{
    {&scene1::hammer3, &scene1::b11, &scene1::bb12, &scene1::bb13, &scene1::b12, &scene1::b13, &scene1::b14},
    0, kSwing, &scene1::crack3, &scene1::crack33, &scene1::hammer44};
// clang-format on

// The shape of the chain, the same in every stage.
enum class Crack { None, Faint, Full };
struct StrikeStep {
    float z;       // the angle the hammer turns to
    bool strikes;  // the head comes down: "hamer" plays
    Crack crack;   // the stage's crack, shown before the turn
};
constexpr std::array<StrikeStep, 7> kChain{{
    {35, false, Crack::None},
    {0, true, Crack::None},
    {35, false, Crack::None},
    {0, true, Crack::None},
    {35, false, Crack::Faint},
    {0, true, Crack::None},
    {0, false, Crack::Full},  // already at 0: the exit follows at once
}};

}  // namespace

void scene1::strike(const HammerStage& stage, int step) {
    const StrikeStep& s = kChain[step];
    if (step == stage.pauseAt) pauseTweens("hammer");
    if (s.crack == Crack::Faint) (this->*stage.faintCrack)();
    if (s.crack == Crack::Full) (this->*stage.fullCrack)();
    const float speed = step == 0 ? stage.firstLift : kSwing;
    const bool last = step + 1 == static_cast<int>(kChain.size());
    turnTo("hammer", s.z, speed, last ? stage.exit : stage.chain[step + 1]);
    if (s.strikes) playCue("hamer");
}

void scene1::hammer1() { strike(kStage1, 0); }
void scene1::b1() { strike(kStage1, 1); }
void scene1::bb2() { strike(kStage1, 2); }
void scene1::bb3() { strike(kStage1, 3); }
void scene1::b2() { strike(kStage1, 4); }
void scene1::b3() { strike(kStage1, 5); }
void scene1::b4() { strike(kStage1, 6); }

void scene1::hammer2() { strike(kStage2, 0); }
void scene1::b6() { strike(kStage2, 1); }
void scene1::bb7() { strike(kStage2, 2); }
void scene1::bb8() { strike(kStage2, 3); }
void scene1::b7() { strike(kStage2, 4); }
void scene1::b8() { strike(kStage2, 5); }
void scene1::b9() { strike(kStage2, 6); }

void scene1::hammer3() { strike(kStage3, 0); }
void scene1::b11() { strike(kStage3, 1); }
void scene1::bb12() { strike(kStage3, 2); }
void scene1::bb13() { strike(kStage3, 3); }
void scene1::b12() { strike(kStage3, 4); }
void scene1::b13() { strike(kStage3, 5); }
void scene1::b14() { strike(kStage3, 6); }

// Between stages the hammer goes back to rest and pulses again.
void scene1::move2() {
    resumeTweens("hammer");
    returnHammer(eng::Step::of<scene1>("b5"));
}

void scene1::move3() {
    resumeTweens("hammer");
    returnHammer(eng::Step::of<scene1>("b10"));
}

// After the third stage the hammer leaves, still paused, and the drill comes.
void scene1::hammer44() { bounceTo("hammer", -10.5f, 0.25f, &scene1::bomb); }

}  // namespace game
