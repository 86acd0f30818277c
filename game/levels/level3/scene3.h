#pragma once

#include "engine/core/Binding.h"
#include "game/framework/SceneScript.h"

namespace game {

// Level 3, haulage: the crane's bar swings in; each tap on "btn1" calls a
// truck that backs up to the trolley, takes its load and drives off to the
// right (the first on the upper lane, the second on the lower one); then
// "btn2" sends the trolley and the bar away and the "next" button drops in.
// The progress record's `counter2` counts the trucks called in this play.
class scene3 : public eng::Bound<scene3, SceneScript> {
public:
    static constexpr const char* className = "scene3";

    void start() override;

    void step();
    void hit();
    void step1();
    void step2();
    void out1();
    void out22();
    void next();
    void particles();

    static constexpr auto steps = eng::stepTable<scene3>({
        {"step", &scene3::step},
        {"hit", &scene3::hit},
        {"step1", &scene3::step1},
        {"step2", &scene3::step2},
        {"out1", &scene3::out1},
        {"out22", &scene3::out22},
        {"next", &scene3::next},
        {"particles", &scene3::particles},
        {"play", &scene3::play},
    });
};

}  // namespace game
