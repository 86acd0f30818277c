#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/framework/GameManager.h"
#include "tests/support/LevelTest.h"

namespace level4test {

using gametest::Lines;

inline constexpr double kFrame = 1.0 / 60;
inline constexpr float kStopX = -3.3f, kStopY = -0.99f;  // where the tanker stops

// The signed turn from angle a to angle b, in (-180, 180] degrees.
inline float turn(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// The piece flags and the counters of the progress record, to see that the
// level leaves them as it found them.
inline auto recordOf(const game::GameManager& g) {
    return std::array<int, 27>{g.p1,  g.p2,  g.p3,    g.p4,      g.p5,       g.p6,       g.p7,  g.p8,  g.p9,
                               g.p10, g.p11, g.p12,   g.p13,     g.p14,      g.p15,      g.p16, g.p17, g.p18,
                               g.p19, g.p20, g.count, g.counter, g.counter1, g.counter2, g.b1,  g.c1,  g.selected};
}

// Level 4 as a player finds it: arrived from the menu, its first frame run.
class Level4 : public gametest::LevelTest {
protected:
    Level4() : LevelTest(4, Begin::AfterStartUp) {}

    // The tanker drives in and stops; the tap waits.
    void arrive() {
        runToNextCall("stop", 2);
        h.stepSeconds(0.1);
    }
    // The timed steps call each other directly, not by name: "next" is seen
    // by its button starting to drop in.
    bool runUntilNextComes() {
        return runUntil([&] { return !tweenEvents("next", "move").empty(); }, 7);
    }
    // Taps the tap; the game time of its step.
    double tapTheTap() { return tapUntilCalled("w1", "w1"); }
};

}  // namespace level4test
