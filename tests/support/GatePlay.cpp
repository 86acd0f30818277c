/*
 * Drives the parental gate as a player would: finds the gate that is up, reads the expected digits
 * from its check and taps the matching keys in order.
 */
#include "tests/support/GatePlay.h"

#include <string>

#include "engine/core/World.h"
#include "game/framework/ParentalGate.h"

namespace gametest {

namespace {
constexpr double kButtonActs = 0.35;  // seconds: a sprite button has acted and takes a press again
}  // namespace

void setParentalGate(eng::World& world, bool on) { world.service<game::ParentalGateSettings>().on = on; }

game::ParentalGate* gateUp(eng::World& world) {
    eng::Object* o = game::gateUp(world) ? world.tryFind(game::ParentalGate::kObject) : nullptr;
    return o ? o->get<game::ParentalGate>() : nullptr;
}

void answerGate(eng::Harness& h, bool right) {
    game::ParentalGate* gate = gateUp(h.world());
    if (!gate) return;
    const game::GateCheck& check = gate->check();
    for (int place = 0; place < game::GateCheck::kDigits; ++place) {
        int digit = check.answerDigit(place);
        // Adding 1 modulo 10 gives a different digit that is still between 0 and 9: 4 becomes 5, 9
        // becomes 0.
        if (!right) digit = (digit + 1) % 10;
        h.tap("gateKey" + std::to_string(digit));
        h.stepSeconds(kButtonActs);
        if (!right) return;
    }
}

}  // namespace gametest
