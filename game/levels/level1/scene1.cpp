#include "game/levels/level1/scene1.h"

#include "engine/tween/Ease.h"
#include "game/framework/ZellAdsManager.h"

namespace game {

namespace {
constexpr float kBallSwing = 75;  // degrees per second
}  // namespace

// A tool comes back for each hand-over the way it came the first time: a
// one-second bounce to rest, and its frozen pulse goes on.
const DragTable DragScene1::table =
    dragTable<scene1>(kTools, {.seconds = 1, .ease = eng::Ease::OutBounce, .pulse = true, .resume = true});

// Phase 1: the wrecking ball. Its swing is a turn about the top of its chain:
// z=15 puts the ball against the house, z=-5 swings it back.

void scene1::start() {
    ZellAdsManager::ShowQuorelInterstitial(world());
    ZellAdsManager::InitializeQuorelInterstitial(world());
    bounceTo("ball", -3.79f, 3.17f);
    pulse("ball", {.y = 1});  // wider only: the ball's height stays, so the chain does not stretch
}

// The ball swings from wherever it stands, even while it is still coming in.
void scene1::hit() {
    playCue("click");
    pauseTweens("ball");
    turnTo("ball", -5, kBallSwing, &scene1::a1);
    disableButton("ball");
}

void scene1::a1() {
    turnTo("ball", 15, kBallSwing, &scene1::a2);
    playCue("hamer");
}

void scene1::a2() {
    shake("house", {.x = 0.02f, .y = 0.02f, .z = 0.02f, .time = 1.5, .delay = 0.5});
    turnTo("ball", -5, kBallSwing, &scene1::a3);
}

void scene1::a3() {
    turnTo("ball", 15, kBallSwing, &scene1::a4);
    playCue("hamer");
}

void scene1::a4() {
    crack88();
    turnTo("ball", -5, kBallSwing, &scene1::a5);
}

void scene1::a5() {
    turnTo("ball", 15, kBallSwing, &scene1::a6);
    playCue("hamer");
}

void scene1::a6() {
    crack882();
    turnTo("ball", 0, kBallSwing, &scene1::move1);
}

void scene1::move1() {
    disableButton("ball");
    bounceTo("ball", -9.88f, 4.32f, eng::Step::of<scene1>("hammer"));
}

// Phase 3: the drill.

// Called by the drag handler once the drill is on the house. The shake ends
// half a second into the drill's exit.
void scene1::drill() {
    playCue("buffsound");
    shake("drill", {.x = 0.03f, .y = 0.03f, .z = 0.03f, .time = 3, .delay = 0.5});
    after(3, &scene1::move4);
}

void scene1::move4() {
    crack44();
    stopCue("buffsound");
    bounceTo("drill", 10.5f, -0.88f, &scene1::play11);
}

// Phase 4: the finish.

void scene1::play11() {
    playCue("goodsound");
    bringInNext(3.64f, -1.53f);
    particles();
}

void scene1::particles() { successCue("p1"); }

// "next" stays live after a tap: every tap clicks and asks for level 2 again.
// The cracks, shown by their alpha: faint for all four after the ball's
// second and third swings, then one by one as each tool strikes.

void scene1::crack88() {
    for (const char* c : {"c1", "c2", "c3", "c4"}) tintAlpha(c, 0.15f);
}

void scene1::crack882() {
    for (const char* c : {"c1", "c2", "c3", "c4"}) tintAlpha(c, 0.2f);
}

void scene1::crack1() { tintAlpha("c1", 0.3f); }
void scene1::crack11() { tintAlpha("c1", 1); }
void scene1::crack2() { tintAlpha("c2", 0.3f); }
void scene1::crack22() { tintAlpha("c2", 1); }
void scene1::crack3() { tintAlpha("c3", 0.3f); }
void scene1::crack33() { tintAlpha("c3", 1); }
void scene1::crack44() { tintAlpha("c4", 1); }

// Steps without a caller in the level. hh, if the scene binds it, clears the
// house away to bare soil and calls play11 once more three seconds later.

void scene1::crack4() { tintAlpha("c4", 0.3f); }

void scene1::hh() {
    for (const char* o : {"house", "bank", "a", "n", "k", "c4", "c1", "c2", "c3"}) tintAlpha(o, 0);
    ss();
}

void scene1::ss() {
    setOrder("soil", 90);
    setOrder("jangla", 100);
    setOrder("light1", 110);
    setOrder("light2", 110);
    tintAlpha("soil", 1);
    startRoutine(waitforAnimation4(3));
}

eng::Routine scene1::waitforAnimation4(float duration) {
    co_await eng::waitSeconds(duration);
    play11();
}

}  // namespace game
