#pragma once

#include "engine/core/Binding.h"
#include "game/framework/SceneScript.h"

namespace game {

// Level 6, cement mixing: the panel "bar" slides in with three buttons the
// child presses in turn, each live only in its moment. "btn1" calls the
// mixer truck in; once it has backed up to the form, "btn" starts the drum
// turning and the cement flowing, and the cement layer grows for 6 s; once
// the mixing has ended, "btn2" sends the truck away. The panel leaves, a
// video advertisement is asked for, and the "next" button drops in.
class scene6 : public eng::Bound<scene6, SceneScript> {
public:
    static constexpr const char* className = "scene6";

    void start() override;

    void step();
    void btn1();
    void step22();
    void step2();
    void btn();
    void step3();
    void step4();
    void btn2();
    void next22();
    void next();
    void particles();

    static constexpr auto steps = eng::stepTable<scene6>({
        {"step", &scene6::step},
        {"btn1", &scene6::btn1},
        {"step22", &scene6::step22},
        {"step2", &scene6::step2},
        {"btn", &scene6::btn},
        {"step3", &scene6::step3},
        {"step4", &scene6::step4},
        {"btn2", &scene6::btn2},
        {"next22", &scene6::next22},
        {"next", &scene6::next},
        {"particles", &scene6::particles},
        {"play", &scene6::play},
    });

private:
    // The advertisement at the end of the level, a video one or else the
    // interstitial; whatever becomes of it, the level goes on.
    void showAdvertisement();
};

}  // namespace game
