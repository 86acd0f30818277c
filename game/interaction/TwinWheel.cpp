/*
 * Copies the leader's whole local rotation each frame instead of adding turns, so the two wheels
 * cannot drift apart; start insists on a leader.
 */
#include "game/interaction/TwinWheel.h"

#include "engine/content/FieldCodec.h"
#include "engine/core/Fault.h"

namespace game {

void TwinWheel::bind(eng::Binder<TwinWheel>& b) { b.field("leader", &TwinWheel::leader); }

void TwinWheel::start() {
    if (!leader) throw eng::Fault("TwinWheel on \"" + object().name() + "\": field \"leader\" names no wheel");
}

void TwinWheel::update() {
    if (leader) object().setLocalRotation(leader->localRotation());
}

}  // namespace game
