#pragma once

#include "engine/platform/headless/Harness.h"

namespace game {
class ParentalGate;
}

namespace gametest {

// The grown-up's gate in tests.

// Turns the gate before the store links on or off for this game (on unless told).
void setParentalGate(eng::World& world, bool on);
// The gate that is up, or nullptr.
game::ParentalGate* gateUp(eng::World& world);
// Presses the answer's digits on the gate's keys, one tap each, as a finger
// would, and waits for each button to act; with `right` false, the first
// digit pressed is a wrong one.
void answerGate(eng::Harness& h, bool right = true);

}  // namespace gametest
