#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "game/framework/GameManager.h"
#include "tests/support/LevelTest.h"

namespace level3test {

using gametest::callsIn;
using gametest::Lines;
using gametest::logIn;
using gametest::playedIn;

// Where each truck waits and ends, beyond the right edge of the widest view
// (21:9 shows x up to 7.47), and the seconds of each drive between there and
// the trolley (x -1.34): as long as 8.84 units at 3 units a second took when
// the trucks waited at x 7.5, just past a 16:9 view.
inline constexpr float kWaitX = 9;
inline constexpr double kDrive = (7.5 + 1.34) / 3.0;

// Level 3 as a player finds it: launched from the menu, its first frame run.
class Level3 : public gametest::LevelTest {
protected:
    Level3() : LevelTest(3, Begin::AfterStartUp) {}

    int counter2() { return gm().counter2; }
    // Calls a truck and lets it come, load and go.
    void haulOneTruck() {
        int before = callsOf("step2");
        tapAndSettle("btn1");
        ASSERT_TRUE(runUntilCalled("step2", before + 1));
    }
};

// The signed turn from angle a to angle b, in (-180, 180] degrees.
inline float turn(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace level3test
