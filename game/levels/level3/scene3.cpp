#include "game/levels/level3/scene3.h"

#include "engine/tween/Ease.h"
#include "game/levels/level3/Trucks.h"

namespace game {

using eng::Ease;
using level3::Truck;
using level3::truckFor;

namespace {
constexpr float kTyreRoll = 360;  // degrees a second
}  // namespace

void scene3::start() {
    gm().counter2 = 0;
    step();
}

void scene3::step() {
    disableButton("btn2");
    moveTo("bar", {.x = -4.08, .y = 0.76, .ease = Ease::InOutBounce});
}

// The truck of this tap backs in from the right to the trolley.
void scene3::hit() {
    playCue("click");
    gm().counter2 += 1;
    pauseTweens("btn1");
    disableButton("btn1");
    if (const Truck* t = truckFor(gm().counter2)) {
        playCue("trucksound");
        moveTo(t->truck, {.x = t->stopX, .y = t->stopY, .time = level3::kDriveSeconds, .ease = Ease::Linear},
               &scene3::step1);
        roll(t->tyre, 1080, kTyreRoll);
    }
}

// Loaded at the trolley, it drives off forwards.
void scene3::step1() {
    if (const Truck* t = truckFor(gm().counter2)) {
        tintAlpha(t->load, 1);
        moveTo(t->truck, {.x = t->exitX, .y = t->exitY, .time = level3::kDriveSeconds, .ease = Ease::Linear},
               &scene3::step2);
        roll(t->tyre, -1080, kTyreRoll);
    }
}

// Gone: the first truck frees "btn1" again; the second hands over to "btn2".
void scene3::step2() {
    if (gm().counter2 == 1) {
        tintAlpha("md1", 1);
        stopCue("trucksound");
        resumeTweens("btn1");
        enableButton("btn1");
    } else if (gm().counter2 == 2) {
        tintAlpha("md2", 1);
        stopCue("trucksound");
        disableButton("btn1");
        pulse("btn2");
        enableButton("btn2");
    }
}

void scene3::out1() {
    playCue("click");
    log("btn2");
    disableButton("btn2");
    pauseTweens("btn2");
    moveTo("trali", {.x = -9.67, .y = -1.9, .ease = Ease::Linear}, &scene3::out22);
}

void scene3::out22() { moveTo("bar", {.x = -9.67, .y = 0.76, .time = 0.6, .ease = Ease::Linear}, &scene3::next); }

void scene3::next() {
    playCue("yeee");
    bringInNext(3.83f, -1.63f);
    particles();
}

void scene3::particles() { successCue("pr1"); }

}  // namespace game
