#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/framework/GameManager.h"
#include "game/levels/level8/scene8.h"
#include "tests/support/LevelTest.h"

namespace level8test {

using Fitting = game::PieceRow;
using game::kFittings;
using gametest::Lines;
using gametest::logIn;

inline constexpr double kFrame = 1.0 / 60;

// The place of a fitting: its outline, named like it with "a" appended.
inline std::string placeOf(std::string_view piece) { return std::string(piece) + "a"; }

// The piece flags of level 8, p1 ... p8, in the order of the fittings.
inline std::array<bool, 8> flagsOf(const game::GameManager& g) {
    return {g.p1, g.p2, g.p3, g.p4, g.p5, g.p6, g.p7, g.p8};
}
inline int flagsSet(const game::GameManager& g) {
    int n = 0;
    for (bool f : flagsOf(g)) n += f;
    return n;
}
// Every flag and counter that any level uses is clear.
inline bool recordClear(const game::GameManager& g) {
    const bool flags[] = {g.p1,  g.p2,  g.p3,  g.p4,  g.p5,  g.p6,  g.p7,  g.p8,  g.p9,  g.p10,
                          g.p11, g.p12, g.p13, g.p14, g.p15, g.p16, g.p17, g.p18, g.p19, g.p20};
    for (bool f : flags)
        if (f) return false;
    return g.b1 == 0 && g.c1 == 0;
}

// Level 8 as a player finds it: arrived from the menu, its first frame run.
class Level8 : public gametest::LevelTest {
protected:
    Level8() : LevelTest(8, Begin::AfterStartUp) {}

    // The piece is live: handed over, its handler started, its flag set.
    bool live(const Fitting& f) {
        eng::Object* o = w.tryFind(f.piece);
        return o && o->get<game::s8_Drag1>() && gm().*f.flag;
    }
    void waitUntilLive(const Fitting& f) {
        ASSERT_TRUE(runUntil([&] { return live(f); }, 3)) << f.piece << " was never handed over";
        h.step();  // the handler's start-up
    }
    // Drags the piece straight onto its place, as soon as it is live.
    void fit(const Fitting& f) {
        waitUntilLive(f);
        h.drag(f.piece, pos(placeOf(f.piece)).xy(), 0.3);
    }
    void fitAll() {
        for (const Fitting& f : kFittings) fit(f);
    }
    // All eight fitted and both bars in: the player may choose.
    void fitAllAndBringTheBars() {
        fitAll();
        ASSERT_TRUE(runUntil([&] { return std::abs(pos("bar2").x + 4.15f) < 1e-5f; }, 3)) << "the bars never came";
    }
    // A press on a style button, its step run and the button ready for the
    // next press (it rests 0.3 s after each).
    void press(std::string_view button) {
        tapUntilCalled(button, button);
        h.stepSeconds(0.3);
    }
    // The looks of a bar that are shown (alpha 1); the others are hidden (alpha 0).
    Lines shownLooks(const game::StyleBar& bar) {
        Lines r;
        for (std::string_view look : bar.looks) {
            EXPECT_TRUE(alpha(look) == 0 || alpha(look) == 1) << look;
            if (alpha(look) == 1) r.emplace_back(look);
        }
        return r;
    }
    // Presses the style buttons in turn, waits for "next" to land and taps
    // it; runs until level 8 asks for its load.
    void chooseAndLeave(std::initializer_list<std::string_view> presses) {
        for (std::string_view b : presses) press(b);
        ASSERT_GT(nextMoves(), 0) << "next never came";
        h.stepSeconds(1.1);
        h.tap("next");
        ASSERT_TRUE(runUntilLoad()) << "next did not leave the level";
    }
    // An empty stand-in for build index 9, so that these tests do not depend
    // on level 9's content.
    void standInForLevel9() {
        w.registerScene(9, [](eng::World&) {});
    }
    // "next" has been sent in this many times.
    int nextMoves() { return gametest::count(tweenEvents("next", "move"), "start"); }

    // Picks the piece up with the pointer and moves it so that it stands at
    // `at` (world units); the pointer stays down.
    void holdAt(std::string_view piece, eng::Vec2 at) {
        finger_ = h.aimAt(piece);
        h.press(piece);
        h.step();
        moveHeldTo(piece, at);
    }
    // Moves the held piece on so that it stands at `at`.
    void moveHeldTo(std::string_view piece, eng::Vec2 at) {
        finger_ = finger_ + (at - pos(piece).xy());
        h.moveTo(finger_);
        h.step();
    }
    void letGo() {
        h.release();
        h.step();
    }

private:
    eng::Vec2 finger_;
};

}  // namespace level8test
