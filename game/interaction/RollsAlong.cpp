/*
 * Turns sideways travel between two frames into a turn about the object's own z axis; start sets
 * the baseline x that the first update measures from.
 */
#include "game/interaction/RollsAlong.h"

#include <numbers>

#include "engine/content/FieldCodec.h"
#include "engine/core/Fault.h"

namespace game {

void RollsAlong::bind(eng::Binder<RollsAlong>& b) { b.field("radius", &RollsAlong::radius); }

void RollsAlong::start() {
    if (!(radius > 0)) throw eng::Fault("RollsAlong on \"" + object().name() + "\": field \"radius\" must be above 0");
    lastX_ = object().position().x;
}

void RollsAlong::update() {
    const float x = object().position().x;
    // Arc length over radius gives radians: moving 0.1 at radius 0.5 is 0.2 rad, about 11.46
    // degrees.
    const float turned = (x - lastX_) / radius * 180 / std::numbers::pi_v<float>;
    lastX_ = x;
    if (turned != 0) object().rotateSelf({0, 0, -turned});
}

}  // namespace game
