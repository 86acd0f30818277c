#include "game/menus/mainmenu.h"

#include "engine/content/FieldCodec.h"
#include "engine/graphics/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/ui/UiButton.h"
#include "game/framework/ParentalGate.h"
#include "game/framework/ZellAdsManager.h"

namespace game {

namespace {

constexpr float kBarFull = 9.6f;   // drawn width of a full loading bar
constexpr float kBarSpeed = 1.5f;  // width per second: an empty bar fills in 6.4 s

// Where the closed exit dialog waits: its left edge (it is 6 wide) beyond
// the right edge of the widest view, which 21:9 puts at x 7.47. At x 9 its
// "yes" showed there, and a child could quit the game with one tap.
constexpr float kPopClosedX = 11;

// The exit dialog slides with a wobble; nothing follows it.
eng::TweenPlan slidePopTo(float x) { return {.x = x, .y = 0, .time = 1.5, .delay = 0, .ease = eng::Ease::OutElastic}; }

}  // namespace

void mainmenu::bind(eng::Binder<mainmenu>& b) {
    b.field("Policy", &mainmenu::Policy)
        .field("CloseBtns", &mainmenu::CloseBtns)
        .field("FillingBar", &mainmenu::FillingBar)
        .field("LoadingBg", &mainmenu::LoadingBg);
}

void mainmenu::start() {
    check = true;
    world().setFullScreen(false);
    playCue("bgsound");
    bounceTo("char", 3.18f, -0.91f, &mainmenu::step1);
}

void mainmenu::step1() { bounceTo("text1", -3.19f, 1.27f, &mainmenu::step4); }

void mainmenu::step2() { bounceTo("drill", 1.51f, 0.81f, &mainmenu::step3); }

void mainmenu::step3() { bounceTo("hammer", -1.26f, -0.86f, &mainmenu::step4); }

void mainmenu::step4() {
    disableButton("play");
    bounceTo("play", -2.86f, 3.18f, &mainmenu::step5);
    // The sign hangs from its top and rocks between 0 and -10 degrees, 1 s each way.
    rotateTo("play", {.z = -10, .speed = 10, .ease = eng::Ease::Linear, .loop = eng::LoopType::PingPong});
}

void mainmenu::step5() {
    disableButton("rate");
    bounceTo("rate", -3.73f, -1.81f, &mainmenu::step6);
}

void mainmenu::step6() {
    enableButton("play");
    enableButton("rate");
}

void mainmenu::play() {
    playCue("click");
    disableButton("play");
    setPrivacyButton(false);
    disableButton("rate");
    check = false;
    isOk = true;
}

void mainmenu::rate() {
    playCue("click");
    ZellAdsManager::RateUs(world());
}

void mainmenu::PrivacyPolicy() {
    activate(Policy);
    activate(CloseBtns);
    check = false;
    setMenuButtons(false);
}

void mainmenu::CloseBtn() {
    deactivate(Policy);
    deactivate(CloseBtns);
    setMenuButtons(true);
    check = true;
}

void mainmenu::no() {
    check = true;
    playCue("click");
    moveTo("pop", slidePopTo(kPopClosedX));
    setMenuButtons(true);
}

void mainmenu::yes() {
    playCue("click");
    world().quit();
}

void mainmenu::update() {
    landscapeLeft();
    // While the grown-up's gate is up, the back key is the gate's (it closes it).
    if (check && world().input().backReleased && !gateUp(world())) {
        ZellAdsManager::ShowKestraAd(world());
        check = false;
        moveTo("pop", slidePopTo(0));
        setMenuButtons(false);
    }
    if (isOk) growLoadingBar();
}

// Grows the bar each frame; once full, asks for level 1 (again every frame
// until the load has taken the menu away).
void mainmenu::growLoadingBar() {
    activate(LoadingBg);
    eng::Sprite& bar = ObjectRef(FillingBar).resolve(world()).require<eng::Sprite>("sprite");
    eng::Vec2 size = bar.drawnSize();
    if (size.x < kBarFull)
        bar.setDrawnSize({size.x + kBarSpeed * world().time().deltaTime, size.y});
    else
        loadLevel(nextScene());  // the first level
}

void mainmenu::setMenuButtons(bool on) {
    if (on) {
        enableButton("play");
        enableButton("rate");
    } else {
        disableButton("play");
        disableButton("rate");
    }
    setPrivacyButton(on);
}

void mainmenu::setPrivacyButton(bool on) {
    find("PrivacyPolicies").require<eng::UiButton>("UI button").interactable = on;
}

}  // namespace game
