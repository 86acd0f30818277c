#pragma once

#include "engine/core/Binding.h"
#include "game/framework/SceneScript.h"

namespace game {

// The finale (build index 10): the finished house "zorbel", kept alive since
// level 8, comes back into view; after a short pause a cheer, an
// interstitial, and the rate, replay and home buttons drop in one after the
// other, pulsing. The buttons stay off until the last one starts to drop.
// Replay and home take the house away before their scene arrives.
class scene10 : public eng::Bound<scene10, SceneScript> {
public:
    static constexpr const char* className = "scene10";

    void start() override;

    void step1();
    void rateUs1();
    void replay1();
    void home1();
    void particles();

    // Buttons.
    void home();
    void rateUs();
    void replay();

    static constexpr auto steps = eng::stepTable<scene10>({
        {"step1", &scene10::step1},
        {"rateUs1", &scene10::rateUs1},
        {"replay1", &scene10::replay1},
        {"home1", &scene10::home1},
        {"particles", &scene10::particles},
        {"home", &scene10::home},
        {"rateUs", &scene10::rateUs},
        {"replay", &scene10::replay},
    });

private:
    void leaveFor(int buildIndex);
};

}  // namespace game
