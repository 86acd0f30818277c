#include "game/levels/level1/scene1.h"

#include "engine/tween/Ease.h"
#include "game/framework/ZellAdsManager.h"
#include "game/levels/level1/DragScene1.h"

namespace game {

namespace {
constexpr float kBallSwing = 75;  // degrees per second
constexpr int kNextLevel = 2;
}  // namespace

void scene1::bind(eng::Binder<scene1>& b) {
    b.method("hit", &scene1::hit)
        .method("a1", &scene1::a1)
        .method("a2", &scene1::a2)
        .method("a3", &scene1::a3)
        .method("a4", &scene1::a4)
        .method("a5", &scene1::a5)
        .method("a6", &scene1::a6)
        .method("move1", &scene1::move1)
        .method("hammer", &scene1::hammer)
        .method("hm", &scene1::hm);
    b.method("hammer1", &scene1::hammer1)
        .method("b1", &scene1::b1)
        .method("bb2", &scene1::bb2)
        .method("bb3", &scene1::bb3)
        .method("b2", &scene1::b2)
        .method("b3", &scene1::b3)
        .method("b4", &scene1::b4)
        .method("hammer2", &scene1::hammer2)
        .method("b6", &scene1::b6)
        .method("bb7", &scene1::bb7)
        .method("bb8", &scene1::bb8)
        .method("b7", &scene1::b7)
        .method("b8", &scene1::b8)
        .method("b9", &scene1::b9)
        .method("hammer3", &scene1::hammer3)
        .method("b11", &scene1::b11)
        .method("bb12", &scene1::bb12)
        .method("bb13", &scene1::bb13)
        .method("b12", &scene1::b12)
        .method("b13", &scene1::b13)
        .method("b14", &scene1::b14)
        .method("move2", &scene1::move2)
        .method("move3", &scene1::move3)
        .method("b5", &scene1::b5)
        .method("b10", &scene1::b10)
        .method("hammer44", &scene1::hammer44);
    b.method("bomb", &scene1::bomb)
        .method("bomb1", &scene1::bomb1)
        .method("drill", &scene1::drill)
        .method("move4", &scene1::move4)
        .method("play11", &scene1::play11)
        .method("particles", &scene1::particles)
        .method("play", &scene1::play);
    b.method("crack88", &scene1::crack88)
        .method("crack882", &scene1::crack882)
        .method("crack1", &scene1::crack1)
        .method("crack11", &scene1::crack11)
        .method("crack2", &scene1::crack2)
        .method("crack22", &scene1::crack22)
        .method("crack3", &scene1::crack3)
        .method("crack33", &scene1::crack33)
        .method("crack44", &scene1::crack44)
        .method("crack4", &scene1::crack4)
        .method("hh", &scene1::hh)
        .method("ss", &scene1::ss);
}

// Phase 1: the wrecking ball. Its swing is a turn about the top of its chain:
// z=15 puts the ball against the house, z=-5 swings it back.

void scene1::start() {
    ZellAdsManager::ShowQuorelInterstitial(world());
    ZellAdsManager::InitializeQuorelInterstitial(world());
    bounceTo("ball", -3.79f, 3.17f);
    // Wider only: the ball's height stays, so the chain does not stretch.
    scaleTo("ball",
            {"x", 1.1, "y", 1, "time", 0.5, "easetype", eng::Ease::OutElastic, "looptype", eng::LoopType::PingPong});
}

// The ball swings from wherever it stands, even while it is still coming in.
void scene1::hit() {
    play("click");
    pauseTweens("ball");
    turnTo("ball", -5, kBallSwing, "a1");
    disableButton("ball");
}

void scene1::a1() {
    turnTo("ball", 15, kBallSwing, "a2");
    play("hamer");
}

void scene1::a2() {
    shake("house", {"amount", eng::Vec3{0.02f, 0.02f, 0.02f}, "time", 1.5, "delay", 0.5});
    turnTo("ball", -5, kBallSwing, "a3");
}

void scene1::a3() {
    turnTo("ball", 15, kBallSwing, "a4");
    play("hamer");
}

void scene1::a4() {
    crack88();
    turnTo("ball", -5, kBallSwing, "a5");
}

void scene1::a5() {
    turnTo("ball", 15, kBallSwing, "a6");
    play("hamer");
}

void scene1::a6() {
    crack882();
    turnTo("ball", 0, kBallSwing, "move1");
}

void scene1::move1() {
    disableButton("ball");
    bounceTo("ball", -9.88f, 4.32f, "hammer");
}

void scene1::hammer() { returnHammer("hm"); }

void scene1::hm() { handOver("hammer", "hammer1 drag", &GameManager::p1); }

// Phase 3: the drill.

void scene1::bomb() {
    bounceTo("drill", 3.88f, -0.73f, "bomb1");
    pulse("drill");
}

void scene1::bomb1() { handOver("drill", "drill drag", &GameManager::p4); }

// Called by the drag handler once the drill is on the house. The shake ends
// half a second into the drill's exit.
void scene1::drill() {
    play("buffsound");
    shake("drill", {"amount", eng::Vec3{0.03f, 0.03f, 0.03f}, "time", 3, "delay", 0.5});
    after(3, "move4");
}

void scene1::move4() {
    crack44();
    stop("buffsound");
    bounceTo("drill", 10.5f, -0.88f, "play11");
}

// Phase 4: the finish.

void scene1::play11() {
    play("goodsound");
    bringInNext(3.64f, -1.53f);
    particles();
}

void scene1::particles() { successCue("p1"); }

// "next" stays live after a tap: every tap clicks and asks for level 2 again.
void scene1::play() {
    play("click");
    loadLevel(kNextLevel);
}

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

// Shared by the phases.

void scene1::returnHammer(const char* next) {
    bounceTo("hammer", -4.11f, -2.46f, next);
    pulse("hammer");
}

void scene1::handOver(const char* tool, const char* logLine, bool GameManager::*flag) {
    log(logLine);
    attach<DragScene1>(tool);
    gm().*flag = true;
}

}  // namespace game
