/*
 * Drives the test ads through a headless front end and checks both what they draw and what input
 * they keep from the game. Each test shows an ad, then reads pixels from a screenshot or passes an
 * InputState through routeAdInput, which changes it in place. What is left in that state
 * afterwards is what the game would see.
 */
#include <gtest/gtest.h>

#include "SdlTestSupport.h"

using namespace eng;
using namespace sdltest;

namespace {

const Rgba kPaper{246, 246, 240, 255};

// The card must be loaded before it is shown. The local handle ends with this function, so callers
// follow the card through ads.interstitialShowing instead.
void showInterstitial(TestAds& ads) {
    auto card = ads.createInterstitial("unit");
    card->load({true});
    card->show();
}

TEST(TestAdCards, BannerIsAStripAtItsEdge) {
    Stage stage;
    auto banner = stage.frontEnd->ads().createSmartBanner("unit", AdPosition::Top);
    banner->show();
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(100, 0), (Rgba{120, 120, 130, 255}));  // its edge line
    EXPECT_EQ(shot->at(100, 10), kPaper);
    EXPECT_EQ(shot->at(100, 60), kBlack);  // about 50 pixels high
    EXPECT_EQ(shot->at(100, Stage::kHeight - 10), kBlack);
    int ink = 0;
    // Counts dark pixels along one row through the strip, 100 to each side of the middle at x =
    // 480. More than ten are asked for, so the exact lettering doesn't matter.
    for (int x = 380; x < 580; ++x) ink += shot->at(x, 25).r < 128;
    EXPECT_GT(ink, 10);  // the label
}

TEST(TestAdCards, InterstitialCoversTheGameAndTakesThePointerUntilClosed) {
    Stage stage;
    TestAds& ads = stage.frontEnd->ads();
    showInterstitial(ads);
    ASSERT_TRUE(ads.interstitialShowing);
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(200, 200), kPaper);

    InputState press;
    press.pointer = {480, 320};
    press.pointerDown = press.pointerHeld = true;
    press.touches.push_back({0, {480, 320}, TouchPhase::Began});
    stage.frontEnd->routeAdInput(press);
    EXPECT_FALSE(press.pointerDown || press.pointerHeld);
    EXPECT_TRUE(press.touches.empty());
    EXPECT_TRUE(ads.interstitialShowing);

    // A release on the close button (top right, finger-sized) closes the card.
    InputState release;
    // Pointer y grows upwards, unlike the screenshot's y: 640 - 36 = 604 is near the top.
    release.pointer = {Stage::kWidth - 36.0f, Stage::kHeight - 36.0f};
    release.pointerUp = true;
    stage.frontEnd->routeAdInput(release);
    EXPECT_FALSE(ads.interstitialShowing);
    EXPECT_FALSE(release.pointerUp);  // that release was the card's

    // The copy starts with what routing left of the press, no flags and no touches, so only
    // pointerDown is set anew.
    InputState after = press;
    after.pointerDown = true;
    stage.frontEnd->routeAdInput(after);
    EXPECT_TRUE(after.pointerDown);
    EXPECT_EQ(stage.shoot()->at(200, 200), kBlack);
}

TEST(TestAdCards, BackKeyClosesTheCardAndIsNotTheGames) {
    Stage stage;
    showInterstitial(stage.frontEnd->ads());
    InputState in;
    in.backReleased = true;
    stage.frontEnd->routeAdInput(in);
    EXPECT_FALSE(in.backReleased);
    EXPECT_FALSE(stage.frontEnd->ads().interstitialShowing);
}

TEST(TestAdCards, AdsOffDrawsNothingAndLetsInputThrough) {
    Stage stage(false);
    TestAds& ads = stage.frontEnd->ads();
    ads.createSmartBanner("unit", AdPosition::Bottom)->show();
    showInterstitial(ads);
    // Switching ads off stops the drawing and the taking of input, not the calls themselves.
    EXPECT_EQ(ads.count("interstitial.show"), 1);  // still recorded
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(200, 200), kBlack);
    EXPECT_EQ(shot->at(100, Stage::kHeight - 10), kBlack);
    InputState in;
    in.pointerDown = true;
    stage.frontEnd->routeAdInput(in);
    EXPECT_TRUE(in.pointerDown);
}

}  // namespace
