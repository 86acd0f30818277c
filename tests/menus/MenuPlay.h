#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "tests/support/GameHarness.h"

namespace menutest {

// What the player sees of the menus' objects, read from the running game.
struct Look {
    gametest::GameHarness& h;

    eng::Vec3 at(std::string_view name) const;
    bool buttonOn(std::string_view name) const;  // the sprite button takes presses
    bool privacyOn() const;                      // the UI button "PrivacyPolicies" takes clicks
    bool isUp(std::string_view name) const;      // an active object of that name exists
    int alive(std::string_view name) const;      // objects of that name, active or not
    // Frame of the first event of that type and name (call: "object.method",
    // ad: the SDK call) at or after frame `from`; -1 when none.
    long frameOf(eng::EventType type, std::string_view what, long from = 0) const;
    long firstLoadOf(int index, long from = 0) const;
    long frame() const;   // frames completed so far
    int adShows() const;  // interstitial and video shows asked for so far
};

// Menu, then the stand-in of level 9 with its house, then the finale (whose
// start-up runs in the next step).
void enterFinale(gametest::GameHarness& h);

// Replaces level 1 with an empty scene, so that a test of the way there does
// not depend on level 1's content.
void stubLevel1(gametest::GameHarness& h);

// The intro is over after 4 s (four one-second drops); a sprite button acts
// a few frames after the finger lifts.
inline constexpr double kIntro = 4.2;
inline constexpr double kButtonDelay = 0.3;
// Where the closed exit dialog waits: its whole width beyond the widest view.
inline constexpr float kPopClosedX = 11;

}  // namespace menutest
