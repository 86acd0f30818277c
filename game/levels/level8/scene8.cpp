#include "game/levels/level8/scene8.h"

#include "engine/tween/Ease.h"

namespace game {

const DragTable s8_Drag1::table = dragTable<scene8>(kFittings, {.seconds = 1, .ease = eng::Ease::Linear});

// The upper side comes first (step1).
void scene8::start() { arrive<s8_Drag1>(kFittings[0]); }

void scene8::step17() {
    moveTo(kUpperBar.bar, {.x = 4.13, .y = 0.15, .ease = eng::Ease::Linear}, &scene8::step18);
    pulseButtonsOf(kUpperBar);
}

// The second bar's slide ends the sequence: nothing is called when it is in.
void scene8::step18() {
    moveTo(kLowerBar.bar, {.x = -4.15, .y = 0.15, .ease = eng::Ease::Linear});
    pulseButtonsOf(kLowerBar);
}

void scene8::pulseButtonsOf(const StyleBar& bar) {
    for (const StyleChoice& c : kStyleChoices)
        if (c.bar == &bar) pulse(c.button.name);
}

// Every press counts, in any order and as often as the player likes; the
// look shown last on each bar is the one the house keeps.
void scene8::choose(const StyleChoice& c) {
    playCue("click");
    for (size_t i = 0; i < c.bar->looks.size(); ++i) tintAlpha(c.bar->looks[i], i == c.look ? 1 : 0);
    gm().*c.bar->counter += 1;
    readinessCheck();
}

// A look chosen on each bar brings "next"; the counts start again, so after
// that one more press on each bar brings it again.
void scene8::readinessCheck() {
    if (gm().b1 > 0 && gm().c1 > 0) {
        gm().b1 = 0;
        gm().c1 = 0;
        next();
    }
}

void scene8::next() { bringInNext(4.09f, -2.35f); }

void scene8::particles() { successCue("pr1"); }

// The fitted house goes under its root, each part where it stands, and the
// root is kept for levels 9 and 10; the shell stays behind. The level leaves
// its counts at 0: a press made after "next" had come would otherwise be
// carried into the next play of the level, where one bar alone would then
// bring "next" in.
void scene8::play() {
    playCue("click");
    for (std::string_view part : kHouseParts) makeChildOf(part, "zorbel");
    find("zorbel").keepAlive();
    gm().b1 = 0;
    gm().c1 = 0;
    loadLevel(nextScene());
}

}  // namespace game
