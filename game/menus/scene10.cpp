#include "game/menus/scene10.h"

#include "game/framework/LevelOrder.h"
#include "game/framework/ZellAdsManager.h"

namespace game {

namespace {

constexpr float kButtonsX = -3.97f;           // the column the buttons drop into
constexpr const char* kHouseRoot = "zorbel";  // the house root, kept alive since level 8

}  // namespace

void scene10::start() {
    // Level 9 left the house out of view; here it stands in the middle. A
    // finale reached without the levels that build it has no house, and the
    // rest of it still plays, so that replay and home are offered.
    if (eng::Object* house = world().tryFind(kHouseRoot))
        house->setLocalPosition({0.28f, -0.1f, 0});
    else
        log("finale: no house \"zorbel\" came with the player; the finale plays without it");
    disableButton("rateUs");
    disableButton("replay");
    disableButton("home");
    after(1.2, &scene10::step1);
}

void scene10::step1() {
    playCue("yeee");
    rateUs1();
}

void scene10::rateUs1() {
    ZellAdsManager::ShowQuorelInterstitial(world());
    ZellAdsManager::InitializeQuorelInterstitial(world());
    bounceTo("rateUs", kButtonsX, -1.53f, &scene10::replay1);
    pulse("rateUs");
    particles();
}

void scene10::replay1() {
    bounceTo("replay", kButtonsX, -0.054f, &scene10::home1);
    pulse("replay");
}

void scene10::home1() {
    enableButton("rateUs");
    enableButton("replay");
    enableButton("home");
    bounceTo("home", kButtonsX, 1.43f);
    pulse("home");
}

void scene10::particles() { successCue("pr1"); }

void scene10::rateUs() {
    playCue("click");
    ZellAdsManager::RateUs(world());
}

void scene10::replay() { leaveFor(kFirstLevel); }

void scene10::home() { leaveFor(kMainMenu); }

// The load comes at the end of the frame, after the house has gone with it.
void scene10::leaveFor(int buildIndex) {
    playCue("click");
    loadLevel(buildIndex);
    if (eng::Object* house = world().tryFind(kHouseRoot)) house->destroy();
}

}  // namespace game
