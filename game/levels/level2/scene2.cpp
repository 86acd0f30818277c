#include "game/levels/level2/scene2.h"

#include <array>

#include "engine/tween/Ease.h"

namespace game {

namespace {

constexpr float kDigSeconds = 3;  // the digging clip's length; the wait does not look at the clip

// The loads, in the order they are dug: `counter` is the index of the next one.
constexpr std::array<std::string_view, 3> kMud = {"mud1", "mud2", "mud3"};

// The truck's wheel rolls until paused, its sign picking the way round; the
// bucket turns at its own speed (degrees a second).
constexpr float kWheelRoll = 180;
constexpr float kBucketTurn = 100;

// Where the loaded truck ends, in its 2 s: wholly beyond the left edge of the
// widest view (21:9 shows x from -7.47), where it passed out of a 16:9 view
// at -6.99 before.
constexpr float kTruckGoneX = -9;

}  // namespace

std::string_view scene2::currentMud() const {
    int counter = gm().counter;
    // The range check keeps the index inside kMud: counter 2 gives "mud3", while 3, reached after
    // the last load, gives an empty view.
    return counter >= 0 && counter < static_cast<int>(kMud.size()) ? kMud[counter] : std::string_view{};
}

// ---- arrival -------------------------------------------------------------

void scene2::start() {
    // The count lives outside this script, so a replay must reset it or the first load would find
    // no piece.
    gm().counter = 0;
    disableButton("btn2");
    moveTo("truck", driveTo(-3.6f, -1.9f, 2.5f, eng::Ease::Linear), &scene2::crane);
    roll("ttyre", -1080, kWheelRoll);
}

void scene2::crane() {
    pauseTweens("ttyre");
    playCue("trucksound");
    moveTo("crane", driveTo(1.99f, -0.029f, 5, eng::Ease::Linear), &scene2::bar);
}

void scene2::bar() {
    stopCue("trucksound");
    moveTo("bar", {.x = 4.1, .y = 0.97, .time = 2, .ease = eng::Ease::Linear});
    pulse("btn1");
}

// ---- one load --------------------------------------------------------------

void scene2::hit() {
    playCue("click");
    disableButton("btn1");
    pauseTweens("btn1");
    // As the bucket's child, the piece follows the turn that step1 starts.
    if (std::string_view m = currentMud(); !m.empty()) makeChildOf(m, "bucket");
    tintAlpha("b1", 1);
    tintAlpha("bucket", 0);
    tintAlpha("liver2", 0);
    playAnimation("b1");
    startRoutine(waitforAnimation1(kDigSeconds));
}

eng::Routine scene2::waitforAnimation1(float duration) {
    co_await eng::waitSeconds(duration);
    bucket();
}

void scene2::bucket() {
    tintAlpha("b1", 0);
    tintAlpha("bucket", 1);
    tintAlpha("liver2", 1);
    for (std::string_view piece : kMud) tintAlpha(piece, 1);
    step1();
}

void scene2::step1() {
    // A quarter turn at 100 degrees a second takes about 0.9 s before step2 runs.
    turnTo("bucket", -90, kBucketTurn, &scene2::step2);
    std::string_view m = currentMud();
    for (std::string_view piece : kMud) tintAlpha(piece, piece == m ? 1 : 0);
}

void scene2::step2() {
    std::string_view m = currentMud();
    // Only this move leads to step3, so without a piece the chain ends here.
    if (m.empty()) return;
    moveTo(m, driveTo(-4.24f, -1.72f, 1, eng::Ease::Linear), &scene2::step3);
    makeChildOf(m, "truck");
}

void scene2::step3() {
    burst("prtt");
    playCue("tasksound");
    if (std::string_view m = currentMud(); !m.empty()) tintAlpha(m, 0);
    turnTo("bucket", 0, kBucketTurn, &scene2::step33);
}

void scene2::step33() {
    // Counted only now, because step1, step2 and step3 must all see the same piece.
    gm().counter += 1;
    resumeTweens("btn1");
    enableButton("btn1");
    // Loads one and two leave counter at 1 and 2 and stop here; the third makes it 3 and falls
    // through, undoing the "btn1" changes above.
    if (gm().counter <= 2) return;  // the player taps "btn1" for the next load
    pauseTweens("btn1");
    resumeTweens("btn2");
    disableButton("btn1");
    disableButton("btn2");
    play11();
}

// ---- departure ---------------------------------------------------------------

void scene2::play11() {
    disableButton("btn1");
    moveTo("crane", driveTo(13.99f, -0.029f, 2, eng::Ease::Linear), &scene2::step4);
}

void scene2::step4() {
    enableButton("btn2");
    pulse("btn2");
}

void scene2::out1() {
    playCue("click");
    disableButton("btn2");
    playCue("nicesound");
    resumeTweens("ttyre");
    moveTo("truck", driveTo(kTruckGoneX, -1.94f, 2, eng::Ease::OutBounce), &scene2::next11);
    roll("ttyre", 1080, kWheelRoll);
}

void scene2::next11() {
    pauseTweens("ttyre");
    moveTo("bar", driveTo(9.1f, 0.97f, 1, eng::Ease::OutBounce), &scene2::next);
}

void scene2::next() {
    bringInNext(3.92f, -1.63f);
    particles();
}

void scene2::particles() { successCue("pr1"); }

}  // namespace game
