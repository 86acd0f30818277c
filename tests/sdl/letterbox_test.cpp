// Screens beyond 21:9 and 4:3: the view keeps the nearest of those shapes,
// centred, and the rest is a letterbox of the camera's background colour,
// which nothing of the world reaches; the cards and a press in the letterbox
// keep to the view.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/sdl/WindowSize.h"

using namespace eng;
using namespace sdltest;

namespace {

const Rgba kLetterboxPaper{246, 246, 240, 255};
const Color kMeadow{0.4f, 0.8f, 0.2f, 1};
const Rgba kMeadow8{102, 204, 51, 255};

// A stage with a backdrop far larger than any view, seen by a camera of that colour.
void backdrop(Stage& stage) {
    mainCamera(*stage.world)->background = kMeadow;
    stage.frame("t/white", 100, 100, "#ffffff");
    stage.attach();
    Object& o = stage.world->create("backdrop");
    o.setLocalScale({40, 40, 1});
    o.add<Sprite>().setFrame("t/white");
}

TEST(Letterbox, AScreenWiderThan21To9ShowsBarsOfTheScenesColourBesideTheView) {
    Stage stage(true, 1600, 400);  // the picture: 933 x 400 from x 333
    backdrop(stage);
    stage.frontEnd->ads().createSmartBanner("unit", AdPosition::Bottom)->show();
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(100, 200), kMeadow8);
    EXPECT_EQ(shot->at(331, 200), kMeadow8);
    EXPECT_EQ(shot->at(335, 200), kWhite);
    EXPECT_EQ(shot->at(1264, 200), kWhite);
    EXPECT_EQ(shot->at(1268, 200), kMeadow8);
    // The banner lies along the view's foot, as wide as the view.
    EXPECT_EQ(shot->at(800, 390), kLetterboxPaper);
    EXPECT_EQ(shot->at(340, 390), kLetterboxPaper);
    EXPECT_EQ(shot->at(320, 390), kMeadow8);
    // The card's close button sits in the view's top right corner.
    auto card = stage.frontEnd->ads().createInterstitial("unit");
    card->load({true});
    card->show();
    std::optional<Vec2> close = stage.frontEnd->adCloseButton();
    ASSERT_TRUE(close);
    EXPECT_NEAR(close->x, 1266 - 12 - 24, 1);
    EXPECT_NEAR(close->y, 400 - 12 - 24, 1);
}

TEST(Letterbox, AScreenNarrowerThan4To3ShowsBarsAboveAndBelow) {
    Stage stage(true, 400, 800);  // the picture: 400 x 300 from y 250
    backdrop(stage);
    stage.frontEnd->ads().createSmartBanner("unit", AdPosition::Top)->show();
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(200, 100), kMeadow8);
    EXPECT_EQ(shot->at(200, 700), kMeadow8);
    EXPECT_EQ(shot->at(200, 400), kWhite);
    EXPECT_EQ(shot->at(200, 260), kLetterboxPaper);  // the banner, at the view's top
    EXPECT_EQ(shot->at(200, 240), kMeadow8);
}

// A window of 16:9 covers three quarters of the display; never less than a
// child can play on, never more than the display.
TEST(WindowSize, ASensibleShareOfEveryDisplay) {
    struct Case {
        sdl::WindowSize usable, window;
    };
    const Case cases[] = {
        {{1920, 1040}, {1386, 779}},                             // a desktop less its task bar: the height decides
        {{1280, 1024}, {960, 540}},                              // a 5:4 display: the width decides
        {{3840, 2160}, {2880, 1620}}, {{800, 600}, {640, 360}},  // the smallest window
        {{500, 300}, {500, 300}},                                // a display smaller than that: all of it
    };
    for (const Case& c : cases) {
        sdl::WindowSize w = sdl::sensibleWindowSize(c.usable);
        EXPECT_EQ(w.width, c.window.width) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(w.height, c.window.height) << c.usable.width << "x" << c.usable.height;
    }
}

}  // namespace
