#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// Seen where it is heard: on the very frame a swinging tool meets what it
// strikes (the wrecking ball the wall, the hammer's head the house), dust
// and chips fly from the point of contact and the house shows one more
// piece of damage, so that every clank of the strike's cue comes with
// something that breaks, and each strike leaves the house more broken.
//
// The tool turns about its pivot (a turn tween of its level); it meets what
// it strikes when its angle about z reaches `contactAngle` while turning
// towards it. The frame is told ahead: the per-frame call comes before the
// frame's tweens, so the effect sees where the last frame's turn left the
// tool and how far it turned, and strikes in the frame whose turn reaches the
// contact (a linear turn, as every turn of the tools is, arrives exactly
// there). A tool that stands at its contact angle (the hammer fixed on the
// house, at rest) strikes nothing.
//
//   { "class": "ImpactEffect", "contactAngle": 0,
//     "bursts": ["hammerDust", "hammerChips"],        // played at every strike
//     "damage": ["dent1", "hole1", ...],              // shown one per strike, in order
//     "trigger": "hammerHit" }                        // its collider is on for the strike's frame only
//
// With a `trigger`, the tool's crack trigger breaks the crack zones it lies
// on at the moment of the blow, not when the tool is fixed on its spot
// without a sound. The effect calls no step and changes no flag.
class ImpactEffect : public eng::Bound<ImpactEffect, GameBehaviour> {
public:
    static constexpr const char* className = "ImpactEffect";
    static void bind(eng::Binder<ImpactEffect>& b);
    void start() override;
    void update() override;

    float contactAngle = 0;  // degrees about z
    std::vector<std::string> bursts;
    std::vector<std::string> damage;
    std::string trigger;

    int strikes() const { return strikes_; }

private:
    void strike();
    void switchTrigger(bool on);

    std::optional<float> before_;  // degrees from the contact at the frame before, signed
    int strikes_ = 0;
    bool triggerOn_ = false;
};

}  // namespace game
