#include "game/levels/level4/scene4.h"

#include "engine/tween/Ease.h"

namespace game {

using eng::Ease;

namespace {

// Degrees a second: the tyres while the tanker drives, the tap while it runs.
constexpr float kTankerTyreRoll = 360;
constexpr float kTapTurn = 360;

}  // namespace

// ---- arrival and the tap ----------------------------------------------------

void scene4::start() {
    moveTo("tanker", {.x = -3.3, .y = -0.99, .ease = Ease::Linear}, &scene4::stop);
    roll("tyre1", -1080, kTankerTyreRoll);
    roll("tyre2", -1080, kTankerTyreRoll);
}

// The tanker has stopped: the tap waits for the child with a wide pulse.
void scene4::stop() {
    pauseTweens("tyre1");
    pauseTweens("tyre2");
    pulse("w1", {.x = 1.15f, .y = 1.15f});
    tintAlpha("Arrow", 1);
}

void scene4::w1() {
    playCue("click");
    pauseTweens("w1");
    tintAlpha("Arrow", 0);
    roll("w1", -540, kTapTurn, 0.3f);  // the speed governs the time it also carries
    disableButton("w1");
    wparticles();
    startRoutine(waitforAnimation1(0.5f));
}

void scene4::wparticles() {
    playCue("watersound");
    burst("pani");
}

// ---- the watering -------------------------------------------------------------

eng::Routine scene4::waitforAnimation1(float duration) {
    co_await eng::waitSeconds(duration);
    animation();
}

void scene4::animation() {
    wparticles();
    startRoutine(waitforAnimation2(2.5f));
}

eng::Routine scene4::waitforAnimation2(float duration) {
    co_await eng::waitSeconds(duration);
    water();
}

// The water spreads over 3 s on the tween service's default curve.
void scene4::water() {
    playCue("tasksound");
    burst("prtt");
    scaleTo("wlayer", {.x = 1, .y = 1, .time = 3});
    startRoutine(waitforAnimation3(3));
}

eng::Routine scene4::waitforAnimation3(float duration) {
    co_await eng::waitSeconds(duration);
    next();
}

// ---- the end ------------------------------------------------------------------

void scene4::next() {
    playCue("gsound");
    bringInNext(3.86f, -1.96f);
    particles();
}

void scene4::particles() { burst("pr1"); }

}  // namespace game
