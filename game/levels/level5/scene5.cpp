#include "game/levels/level5/scene5.h"

#include "engine/tween/Ease.h"

namespace game {

namespace {
// The pieces slide in without pulsing; a pillar's outline shows at half
// strength while it is held.
constexpr DragTable kFoundations =
    dragTable<scene5>(kFoundationPieces, {.ease = eng::Ease::Linear, .pulse = false}, 0.5f);
}  // namespace

const DragTable s5_Drag1::table = kFoundations;
const DragTable s5_Drag2::table = kFoundations;

void scene5::start() { step(); }

void scene5::slideTo(ObjectRef x, float px, float py, eng::Step then) {
    moveTo(x, {.x = px, .y = py, .ease = eng::Ease::Linear}, then);
}

// The frame round the footprint rises into place; then the crane lifts the
// tarpaulin off the plot and the two hole marks show.
void scene5::step() { slideTo("border", -0.27f, -1.27f, &scene5::step1); }

void scene5::step1() {
    tintAlpha("lca", 1);
    tintAlpha("rca", 1);
    // "step2" comes from a row of kHandOvers and has no member function of its own, so it is bound
    // by name.
    slideTo("ch1", -2.86f, 10, eng::Step::of<scene5>("step2"));
}

void scene5::sink(const Drilling& d) {
    slideTo(d.drill, d.sinkX, d.sinkY, d.dug);
    playAnimation(d.screw);
    playCue("buffsound");
}

void scene5::dug(const Drilling& d) {
    tintAlpha(d.hole, 1);
    tintAlpha(d.mark, 0);
    stopAnimation(d.screw);
    stopCue("buffsound");
    // For "dl" this goes from y -1.55 to -6.55, then step5 brings in "dr".
    slideTo(d.drill, d.leaveX, d.leaveY, d.then);
}

void scene5::step16() { next(); }

void scene5::next() {
    playCue("wellsound");
    bringInNext(3.86f, -1.96f);
    particles();
}

void scene5::particles() { successCue("pr1"); }

}  // namespace game
