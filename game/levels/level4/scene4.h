#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Routine.h"
#include "game/framework/SceneScript.h"

namespace game {

// Level 4 (build index 4), the water tanker: the tanker backs in on spinning
// tyres and stops; its tap "w1" pulses under the hint arrow. A tap on it turns
// it, the jet "pani" sprays twice, and three seconds later the water layer
// "wlayer" spreads to full size; three seconds after that the "next" button
// bounces in. The tap's button is live from the scene's load, so a tap while
// the tanker is still driving starts the watering at once; the arrival still
// pauses the tyres, pulses the tap and shows the arrow. The level touches no
// progress record and shows no advertisement.
class scene4 : public eng::Bound<scene4, SceneScript> {
public:
    static constexpr const char* className = "scene4";

    void start() override;

    // Arrival and the tap.
    void stop();
    void w1();
    void wparticles();

    // The watering, one timed step after the other (seconds).
    eng::Routine waitforAnimation1(float duration);  // then animation
    void animation();
    eng::Routine waitforAnimation2(float duration);  // then water
    void water();
    eng::Routine waitforAnimation3(float duration);  // then next

    // The end.
    void next();
    void particles();

    static constexpr auto steps = eng::stepTable<scene4>({
        {"stop", &scene4::stop},
        {"w1", &scene4::w1},
        {"wparticles", &scene4::wparticles},
        {"animation", &scene4::animation},
        {"water", &scene4::water},
        {"next", &scene4::next},
        {"particles", &scene4::particles},
        {"play", &scene4::play},
    });
};

}  // namespace game
