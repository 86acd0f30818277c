#pragma once

#include <string_view>

#include "engine/core/Binding.h"
#include "engine/core/Routine.h"
#include "game/framework/SceneScript.h"

namespace game {

// Level 2 (build index 2): the crane loads the rubble into the truck.
// The truck rolls in, the crane drives up and its bar slides into place.
// Each tap on "btn1" digs one load: the digging clip plays, the bucket tips
// over the truck, the mud piece drops into the bed and vanishes in a burst.
// After the third load the crane leaves; "btn2" sends the truck away and the
// "next" button drops in. The progress record's `counter` counts the loads.
class scene2 : public eng::Bound<scene2, SceneScript> {
public:
    static constexpr const char* className = "scene2";

    void start() override;

    // Arrival.
    void crane();
    void bar();

    // One load.
    void hit();
    eng::Routine waitforAnimation1(float duration);
    void bucket();
    void step1();
    void step2();
    void step3();
    void step33();

    // Departure.
    void play11();
    void step4();
    void out1();
    void next11();
    void next();
    void particles();

    static constexpr auto steps = eng::stepTable<scene2>({
        {"crane", &scene2::crane},
        {"bar", &scene2::bar},
        {"hit", &scene2::hit},
        {"bucket", &scene2::bucket},
        {"step1", &scene2::step1},
        {"step2", &scene2::step2},
        {"step3", &scene2::step3},
        {"step33", &scene2::step33},
        {"play11", &scene2::play11},
        {"step4", &scene2::step4},
        {"out1", &scene2::out1},
        {"next11", &scene2::next11},
        {"next", &scene2::next},
        {"particles", &scene2::particles},
        {"play", &scene2::play},
    });

private:
    // The mud piece of the load under way, chosen by `counter`; empty when
    // `counter` is past the three pieces, and then no piece moves.
    std::string_view currentMud() const;
};

}  // namespace game
