#pragma once

#include "engine/core/Binding.h"
#include "game/framework/SceneScript.h"

namespace eng {
class Object;
}

namespace game {

// The main menu (build index 0): the music starts, the title and the two
// buttons drop in one after the other, then the menu waits. Play fills the
// loading bar and loads level 1; rate opens the store page; the privacy
// button opens the policy panel; the back key opens the exit dialog "pop".
// While the panel, the dialog or the loading bar is up, the buttons behind
// it are off and the back key is ignored.
class mainmenu : public eng::Bound<mainmenu, SceneScript> {
public:
    static constexpr const char* className = "mainmenu";
    static void bind(eng::Binder<mainmenu>& b);

    // Editor-set references.
    eng::Object* Policy = nullptr;      // the privacy-policy panel, inactive at start
    eng::Object* CloseBtns = nullptr;   // the panel's close button, inactive at start
    eng::Object* FillingBar = nullptr;  // the loading bar's filling sprite
    eng::Object* LoadingBg = nullptr;   // the loading screen, inactive at start

    void start() override;
    void update() override;

    // The intro, one drop after the other.
    void step1();
    void step2();  // drill; no step leads here, the scene may call it
    void step3();  // hammer
    void step4();
    void step5();
    void step6();

    // Buttons.
    void play();
    void rate();
    void no();
    void yes();
    void CloseBtn();
    void PrivacyPolicy();

private:
    void setMenuButtons(bool on);  // play, rate and the privacy button
    void setPrivacyButton(bool on);
    void growLoadingBar();

    bool check = false;  // the back key may open the exit dialog
    bool isOk = false;   // loading has begun; the bar grows every frame

public:
    static constexpr auto steps = eng::stepTable<mainmenu>({
        {"step1", &mainmenu::step1},
        {"step2", &mainmenu::step2},
        {"step3", &mainmenu::step3},
        {"step4", &mainmenu::step4},
        {"step5", &mainmenu::step5},
        {"step6", &mainmenu::step6},
        {"play", &mainmenu::play},
        {"rate", &mainmenu::rate},
        {"no", &mainmenu::no},
        {"yes", &mainmenu::yes},
        {"CloseBtn", &mainmenu::CloseBtn},
        {"PrivacyPolicy", &mainmenu::PrivacyPolicy},
    });
};

}  // namespace game
