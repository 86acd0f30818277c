#include "game/levels/level6/scene6.h"

#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "game/framework/ZellAdsManager.h"

namespace game {

using eng::Ease;

namespace {

constexpr double kLayerStarts = 1;  // seconds from the press of "btn" until the layer grows
constexpr double kLayerGrows = 6;   // seconds the layer grows; the mixing ends with it

}  // namespace

void scene6::start() { step(); }

// ---- the panel and the truck -----------------------------------------------

// "btn1" is live from here on, also while the panel is still sliding in.
void scene6::step() {
    moveTo("bar", driveTo(4.12f, 0.91f, 3, Ease::Linear));
    disableButton("btn");
    disableButton("btn2");
    pulse("btn1");
}

void scene6::btn1() {
    playCue("click");
    pauseTweens("btn1");
    disableButton("btn1");
    step22();
}

void scene6::step22() {
    playCue("trucksound");
    moveTo("truck", driveTo(-3.433f, -0.41f, 3, Ease::Linear), &scene6::step2);
}

// The truck stands at the form: "btn" is live, the arrow shows it.
void scene6::step2() {
    stopCue("trucksound");
    tintAlpha("Arrow", 1);
    enableButton("btn");
}

// ---- the mixing ------------------------------------------------------------

// The drum turns while the cement flows; the layer starts growing a second later.
void scene6::btn() {
    burst("cement");
    playCue("mixsound");
    playAnimation("drum");
    playCue("click");
    tintAlpha("Arrow", 0);
    disableButton("btn");
    after(kLayerStarts, &scene6::step3);
}

// No ease is given: the layer spreads fast at first and settles (ease-out
// exponential, the tween service's default).
void scene6::step3() {
    scaleTo("layer123", {.x = 1, .y = 1, .time = kLayerGrows});
    after(kLayerGrows, &scene6::step4);
}

// The form is full: drum, cement and mixer stop together with the success cue.
void scene6::step4() {
    stopBurst("cement");
    stopCue("mixsound");
    stopAnimation("drum");
    burst("prtt1");
    playCue("tasksound");
    pulse("btn2");
    enableButton("btn2");
}

// ---- the end ---------------------------------------------------------------

void scene6::btn2() {
    playCue("click");
    moveTo("truck", driveTo(-9.89f, -0.41f, 3, Ease::Linear), &scene6::next22);
    playCue("trucksound");
    disableButton("btn2");
    pauseTweens("btn2");
}

void scene6::next22() {
    stopCue("trucksound");
    moveTo("bar", driveTo(9.12f, 0.91f, 1, Ease::InOutBounce), &scene6::next);
}

void scene6::next() {
    showAdvertisement();
    playCue("nicesound");
    bringInNext(4.17f, -0.78f);
    particles();
}

void scene6::particles() { successCue("p1"); }

// An advertisement that cannot be shown (no interstitial in this run, say)
// is logged as a fault of this step, and the "next" button still comes: a
// child is never left without a way on.
void scene6::showAdvertisement() {
    world().guard(&object(), "next", [&] { ZellAdsManager::ShowKestraAd(world()); });
}

}  // namespace game
