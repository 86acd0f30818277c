#pragma once

#include <string>

#include "engine/core/Binding.h"
#include "engine/core/Math.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// A looping tween written in a scene file: at start-up the object moves,
// scales or turns from where it is by `by` over `time` seconds on the curve
// `easetype`, and goes on for ever. "loop" starts every leg again from the
// start values, "pingPong" comes back the same way.
//
//   { "class": "LoopTween", "kind": "rotate", "by": [0, 0, 180], "time": 1.5,
//     "easetype": "easeOutBounce", "looptype": "loop" }
//
// A turn takes the shorter way round, as every turn of the tween service
// does (by 180 degrees at most). A wrong kind, curve or loop type is a fault
// at start-up that names the object and the field.
class LoopTween : public eng::Bound<LoopTween, GameBehaviour> {
public:
    static constexpr const char* className = "LoopTween";
    static void bind(eng::Binder<LoopTween>& b);
    void start() override;

    std::string kind = "move";        // "move", "scale" or "rotate"
    eng::Vec3 by;                     // world units, added scale, or degrees about each axis
    float time = 1;                   // seconds of one leg
    std::string easetype = "linear";  // a curve name, as tween requests write it
    std::string looptype = "loop";    // "loop" or "pingPong"
};

}  // namespace game
