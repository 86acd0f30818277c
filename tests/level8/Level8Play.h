#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/framework/GameManager.h"
#include "game/levels/level8/s8_Drag1.h"
#include "game/levels/level8/scene8.h"
#include "tests/support/LevelTest.h"

namespace level8test {

using game::Fitting;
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
    // A press on a style button, its step run.
    void press(std::string_view button) { tapUntilCalled(button, button); }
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
