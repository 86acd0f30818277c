#pragma once

#include <gtest/gtest.h>

#include "tests/support/LevelTest.h"

namespace level6test {

using gametest::callsIn;
using gametest::Lines;
using gametest::logIn;
using gametest::playedIn;

inline constexpr double kPanelIn = 3;     // the panel's slide, linear
inline constexpr double kTruckDrive = 3;  // the truck's way in and out, linear
inline constexpr double kLayerWait = 1;   // from the press of "btn" until the layer grows
inline constexpr double kLayerGrow = 6;   // the layer's growth; the mixing ends with it
inline constexpr double kFrame = 1.0 / 60;

// Level 6 as a player finds it: launched from the menu, its first frame run.
class Level6 : public gametest::LevelTest {
protected:
    Level6() : LevelTest(6, Begin::AfterStartUp) {}

    // The panel in place and the truck called in: "btn" is live.
    void callTruck() {
        h.stepSeconds(kPanelIn);
        tapAndSettle("btn1");
        ASSERT_TRUE(runUntilCalled("step2"));
    }
    // The mixing from the press of "btn" to its end: "btn2" is live.
    void mix() {
        tapAndSettle("btn");
        ASSERT_TRUE(runUntilCalled("step4"));
    }
    // The truck and the panel gone: "next" is on its way in.
    void sendAway() {
        tapAndSettle("btn2");
        ASSERT_TRUE(runUntilCalled("next"));
    }
};

}  // namespace level6test
