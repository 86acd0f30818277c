// Phase 2 of level 1: the hammer, three times. Each stage starts when the drag
// handler has fixed the hammer on the house, and runs one chain of seven
// strike steps (kStrikes): lift, strike, lift, strike, lift (its crack shows
// faintly), strike, settle (its crack shows fully). The hammer turns about
// the end of its handle: z=35 lifts the head, z=0 brings it down on the house.

#include <array>

#include "game/levels/level1/scene1.h"

namespace game {

namespace {

// What tells the three stages apart.
struct HammerStage {
    int pauseAt;                   // the strike step that pauses the hammer's tweens (its pulse)
    float firstLift;               // degrees per second of the first lift
    void (scene1::*faintCrack)();  // the stage's crack at alpha 0.3 ...
    void (scene1::*fullCrack)();   // ... and at alpha 1
    eng::Step exit;                // called when the hammer has settled
};

constexpr float kSwing = 125;  // degrees per second of every other swing

// The first two exits bring the hammer back for the next stage (kTools).
// clang-format off
constexpr HammerStage kStages[] = {
    {0, kSwing, &scene1::crack1, &scene1::crack11, eng::Step::of<scene1>("move2")},
    // The second stage lifts almost at once (1255 °/s) and pauses one step later.
    {1, 1255,   &scene1::crack2, &scene1::crack22, eng::Step::of<scene1>("move3")},
    {0, kSwing, &scene1::crack3, &scene1::crack33, &scene1::hammer44},
};
// clang-format on
static_assert(std::size(kStrikes) == std::size(kStages) * kStrikesPerStage, "seven strike steps a stage");

// The shape of the chain, the same in every stage.
enum class Crack { None, Faint, Full };
struct StrikeStep {
    float z;       // the angle the hammer turns to
    bool strikes;  // the head comes down: "hamer" plays
    Crack crack;   // the stage's crack, shown before the turn
};
constexpr std::array<StrikeStep, kStrikesPerStage> kChain{{
    {35, false, Crack::None},
    {0, true, Crack::None},
    {35, false, Crack::None},
    {0, true, Crack::None},
    {35, false, Crack::Faint},
    {0, true, Crack::None},
    {0, false, Crack::Full},  // already at 0: the exit follows at once
}};

}  // namespace

void scene1::strike(const Strike& row) {
    const auto index = static_cast<size_t>(&row - kStrikes);
    const HammerStage& stage = kStages[index / kStrikesPerStage];
    const int step = static_cast<int>(index % kStrikesPerStage);
    const StrikeStep& s = kChain[static_cast<size_t>(step)];
    if (step == stage.pauseAt) pauseTweens("hammer");
    if (s.crack == Crack::Faint) (this->*stage.faintCrack)();
    if (s.crack == Crack::Full) (this->*stage.fullCrack)();
    const float speed = step == 0 ? stage.firstLift : kSwing;
    const bool last = step + 1 == static_cast<int>(kChain.size());
    turnTo("hammer", s.z, speed, last ? stage.exit : eng::Step(kStrikes[index + 1].step));
    if (s.strikes) playCue("hamer");
}

// After the third stage the hammer leaves, still paused, and the drill comes.
void scene1::hammer44() { bounceTo("hammer", -10.5f, 0.25f, eng::Step::of<scene1>("bomb")); }

}  // namespace game
