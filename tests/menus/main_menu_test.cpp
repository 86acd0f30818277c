#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/graphics/Sprite.h"
#include "game/menus/mainmenu.h"
#include "tests/menus/MenuPlay.h"
#include "tests/support/GatePlay.h"

using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

using menutest::kButtonDelay;
using menutest::kIntro;
using menutest::kPopClosedX;

constexpr float kNear = 1e-3f;

// A run of the game at the main menu, with the player's moves and what the
// player sees of the menu.
struct Menu {
    explicit Menu(eng::Harness::Options options = {}) : h(options) {}

    void launch() { h.launch(0); }
    void afterIntro() {
        launch();
        h.stepSeconds(kIntro);
    }
    void tapButton(const char* name) {
        h.tap(name);
        h.stepSeconds(kButtonDelay);
    }
    void openDialog() {
        h.pressBack();
        h.stepSeconds(1.6);  // the slide lasts 1.5 s
    }
    void expectMenuButtons(bool on) const {
        EXPECT_EQ(look.buttonOn("play"), on);
        EXPECT_EQ(look.buttonOn("rate"), on);
        EXPECT_EQ(look.privacyOn(), on);
    }
    eng::Sprite& fillingBar() {
        auto* menu = h.world().find("mainmenu").get<game::mainmenu>();
        return menu->FillingBar->require<eng::Sprite>("sprite");
    }
    std::vector<std::string> menuCalls() const {
        std::vector<std::string> r;
        for (const auto& c : h.calls())
            if (c.rfind("mainmenu.", 0) == 0) r.push_back(c);
        return r;
    }

    gametest::GameHarness h;
    menutest::Look look{h};
};

class MainMenu : public ::testing::Test, public Menu {};

// The intro: the music starts, then char, text1, play and rate drop in one
// second after the other; play and rate are off from the start of their drop
// until the last step; the tools' own drops are never called.
TEST_F(MainMenu, IntroDropsTheTitleAndTheButtonsInTurn) {
    h.world().setFullScreen(true);
    launch();
    EXPECT_THAT(h.played(), ElementsAre("bgsound"));
    EXPECT_FALSE(h.app().fullScreen);

    h.stepSeconds(2.5);  // play is dropping, rate not yet
    EXPECT_FALSE(look.buttonOn("play"));
    EXPECT_TRUE(look.privacyOn());
    h.stepSeconds(1.0);  // rate is dropping
    EXPECT_FALSE(look.buttonOn("rate"));
    h.stepSeconds(kIntro - 3.5);

    EXPECT_THAT(menuCalls(), ElementsAre("mainmenu.step1", "mainmenu.step4", "mainmenu.step5", "mainmenu.step6"));
    const std::vector<std::pair<const char*, double>> when = {
        {"mainmenu.step1", 1}, {"mainmenu.step4", 2}, {"mainmenu.step5", 3}, {"mainmenu.step6", 4}};
    for (const auto& [call, seconds] : when)
        EXPECT_NEAR(look.frameOf(eng::EventType::Call, call) * h.dt(), seconds, 1.5 * h.dt()) << call;
    expectMenuButtons(true);

    const std::vector<std::pair<const char*, eng::Vec2>> landed = {
        {"char", {3.18f, -0.91f}}, {"text1", {-3.19f, 1.27f}}, {"play", {-2.86f, 3.18f}}, {"rate", {-3.73f, -1.81f}}};
    for (const auto& [name, place] : landed) {
        EXPECT_NEAR(look.at(name).x, place.x, kNear) << name;
        EXPECT_NEAR(look.at(name).y, place.y, kNear) << name;
    }
    // The tools stay where the scene put them, out of sight.
    EXPECT_GT(look.at("drill").y, 4.5f);
    EXPECT_GT(look.at("hammer").y, 4.5f);
}

// Once it has dropped, the play sign rocks about its top between 0 and -10 degrees.
TEST_F(MainMenu, PlaySignRocksBetweenZeroAndMinusTen) {
    afterIntro();
    float lowest = 0, highest = -360;
    for (int i = 0; i < 150; ++i) {
        h.step();
        float z = h.world().find("play").eulerAngles().z;
        if (z > 180) z -= 360;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_NEAR(lowest, -10, 0.3);
    EXPECT_NEAR(highest, 0, 0.3);
}

// Rate asks a grown-up first (the gate: tests/framework/parental_gate_test.cpp);
// the right answer opens the store page.
TEST_F(MainMenu, RateOpensTheStorePageOnceAGrownUpHasAnswered) {
    afterIntro();
    tapButton("rate");
    EXPECT_THAT(h.played(), Contains("click"));
    EXPECT_THAT(h.app().urls, ::testing::IsEmpty());
    gametest::answerGate(h);
    EXPECT_THAT(h.app().urls, ElementsAre("market://details?id=com.example.housebuild"));
}

// The privacy panel: up with its close button, everything behind it off and
// the back key ignored; closing it brings the menu back as it was.
TEST_F(MainMenu, PrivacyPanelOpensAndCloses) {
    afterIntro();
    EXPECT_FALSE(look.isUp("Policy"));
    EXPECT_FALSE(look.isUp("CloseBtns"));

    h.tap("PrivacyPolicies");
    EXPECT_TRUE(look.isUp("Policy"));
    EXPECT_TRUE(look.isUp("CloseBtns"));
    expectMenuButtons(false);

    h.tap("CloseBtns");
    EXPECT_FALSE(look.isUp("Policy"));
    EXPECT_FALSE(look.isUp("CloseBtns"));
    expectMenuButtons(true);
    openDialog();  // the back key works again
    EXPECT_EQ(look.adShows(), 1);
    EXPECT_NEAR(look.at("pop").x, 0, kNear);
}

// The back key works only while the menu itself is showing.
TEST(MainMenuStates, BackKeyIsIgnoredWhilePanelDialogOrLoadingIsUp) {
    struct Case {
        const char* state;
        void (*enter)(Menu&);
        float popX;  // where the dialog stays
    };
    const std::vector<Case> cases = {
        {"privacy panel", [](Menu& t) { t.h.tap("PrivacyPolicies"); }, kPopClosedX},
        {"exit dialog", [](Menu& t) { t.openDialog(); }, 0},
        {"loading", [](Menu& t) { t.tapButton("play"); }, kPopClosedX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Menu t;
        menutest::stubLevel1(t.h);
        t.afterIntro();
        c.enter(t);
        int shows = t.look.adShows();
        t.h.pressBack();
        t.h.stepSeconds(0.5);
        EXPECT_EQ(t.look.adShows(), shows);
        EXPECT_NEAR(t.look.at("pop").x, c.popX, kNear);
    }
}

// The back key shows a video advertisement, or the interstitial when none is
// ready, and slides the dialog in; no slides it out and the key works again.
TEST(MainMenuStates, ExitDialogWithTheAdAndBackOut) {
    for (bool video : {false, true}) {
        SCOPED_TRACE(video ? "video ready" : "no video");
        eng::Harness::Options options;
        options.videoAds = video;
        Menu m(options);
        gametest::GameHarness& g = m.h;
        const menutest::Look& see = m.look;
        m.afterIntro();

        g.pressBack();
        EXPECT_EQ(see.frameOf(eng::EventType::Ad, video ? "video.show" : "interstitial.show"), see.frame() - 1);
        EXPECT_EQ(see.frameOf(eng::EventType::Ad, video ? "interstitial.show" : "video.show"), -1);
        g.stepSeconds(1.6);
        EXPECT_NEAR(see.at("pop").x, 0, kNear);
        EXPECT_NEAR(see.at("pop").y, 0, kNear);
        EXPECT_FALSE(see.buttonOn("play"));
        EXPECT_FALSE(see.buttonOn("rate"));
        EXPECT_FALSE(see.privacyOn());

        g.tap("no");
        g.stepSeconds(kButtonDelay);
        EXPECT_THAT(g.played(), Contains("click"));
        EXPECT_TRUE(see.buttonOn("play"));
        EXPECT_TRUE(see.buttonOn("rate"));
        EXPECT_TRUE(see.privacyOn());
        g.stepSeconds(1.6);
        EXPECT_NEAR(see.at("pop").x, kPopClosedX, kNear);
        EXPECT_NEAR(see.at("pop").y, 0, kNear);

        g.pressBack();
        g.stepSeconds(1.6);
        EXPECT_EQ(see.adShows(), 2);
        EXPECT_NEAR(see.at("pop").x, 0, kNear);
    }
}

TEST_F(MainMenu, YesQuits) {
    afterIntro();
    openDialog();
    EXPECT_EQ(h.app().quitCalls, 0);
    tapButton("yes");
    EXPECT_EQ(h.app().quitCalls, 1);
    EXPECT_EQ(h.eventsOf(eng::EventType::Quit).size(), 1u);
    EXPECT_THAT(h.played(), Contains("click"));
}

// Play: the buttons go off, the loading screen comes up and the bar grows by
// 1.5 x frame time each frame from empty; the frame after it has reached 9.6
// asks for level 1.
TEST_F(MainMenu, PlayFillsTheBarThenLoadsLevelOne) {
    menutest::stubLevel1(h);
    afterIntro();
    EXPECT_FALSE(look.isUp("LoadingBg"));
    EXPECT_EQ(fillingBar().drawnSize().x, 0);
    const float height = fillingBar().drawnSize().y;

    tapButton("play");
    long played = look.frameOf(eng::EventType::Call, "mainmenu.play");
    ASSERT_NE(played, -1);
    EXPECT_THAT(h.played(), Contains("click"));
    EXPECT_TRUE(look.isUp("LoadingBg"));
    expectMenuButtons(false);

    // The frames of growth, with the same float sums the bar makes.
    int growth = 0;
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): the float sum is the point
    for (float w = 0; w < 9.6f; w += 1.5f * h.dt()) ++growth;
    EXPECT_NEAR(growth, 384, 1);  // 6.4 s at 60 frames a second

    long due = played + growth + 1;
    h.step(static_cast<int>(due - look.frame()));  // up to the frame before the load
    EXPECT_EQ(look.firstLoadOf(1), -1);
    EXPECT_LT(fillingBar().drawnSize().x, 9.6f + 0.03f);
    EXPECT_GE(fillingBar().drawnSize().x, 9.6f);
    EXPECT_EQ(fillingBar().drawnSize().y, height);
    h.step();
    EXPECT_EQ(look.firstLoadOf(1), due);
    EXPECT_EQ(h.world().sceneIndex(), 1);
}

// A bar that the scene already made full loads on the first frame after play.
TEST_F(MainMenu, FullBarLoadsOnTheFirstFrameAfterPlay) {
    menutest::stubLevel1(h);
    afterIntro();
    fillingBar().setDrawnSize({9.6f, 0.5f});
    tapButton("play");
    long played = look.frameOf(eng::EventType::Call, "mainmenu.play");
    ASSERT_NE(played, -1);
    EXPECT_EQ(look.firstLoadOf(1), played + 1);
    EXPECT_EQ(h.world().sceneIndex(), 1);
}

// The back key in the middle of the intro opens the dialog; the intro goes
// on behind it and its last step turns play and rate on while it is open.
TEST_F(MainMenu, BackKeyDuringTheIntro) {
    launch();
    h.stepSeconds(0.5);
    h.pressBack();
    EXPECT_EQ(look.adShows(), 1);
    EXPECT_FALSE(look.buttonOn("play"));
    EXPECT_FALSE(look.buttonOn("rate"));
    EXPECT_FALSE(look.privacyOn());

    h.stepSeconds(kIntro - 0.5);
    EXPECT_NE(look.frameOf(eng::EventType::Call, "mainmenu.step6"), -1);
    EXPECT_NEAR(look.at("pop").x, 0, kNear);
    EXPECT_TRUE(look.buttonOn("play"));
    EXPECT_TRUE(look.buttonOn("rate"));
    EXPECT_FALSE(look.privacyOn());
    h.pressBack();  // still the dialog's
    EXPECT_EQ(look.adShows(), 1);
}

// The privacy panel and the exit dialog, each brought up during the intro:
// the intro's last step turns play and rate on behind them, yet while they
// are up a touch anywhere on the screen but on their own buttons reaches
// nothing (the top of the play sign shows above the panel's box). Once they
// are closed, the menu works again.
TEST(MainMenuStates, PanelAndDialogTakeEveryTouchWhileTheyAreUp) {
    struct Case {
        const char* what;
        void (*open)(Menu&);
        void (*close)(Menu&);
    };
    const std::vector<Case> cases = {
        {"privacy panel", [](Menu& m) { m.h.tap("PrivacyPolicies"); }, [](Menu& m) { m.h.tap("CloseBtns"); }},
        {"exit dialog", [](Menu& m) { m.h.pressBack(); },
         [](Menu& m) {
             m.tapButton("no");
             m.h.stepSeconds(1.6);  // the dialog has slid out of sight
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Menu m;
        menutest::stubLevel1(m.h);
        gametest::setParentalGate(m.h.world(), false);  // rate's link at once
        m.launch();
        m.h.stepSeconds(1.5);
        c.open(m);
        m.h.stepSeconds(kIntro - 1.5);
        ASSERT_TRUE(m.look.buttonOn("play"));
        ASSERT_TRUE(m.look.buttonOn("rate"));

        const eng::Vec2 playSign = m.h.aimAt("play"), rateButton = m.h.aimAt("rate");
        for (eng::Vec2 at : {eng::Vec2{-2.86f, 2.8f}, playSign, rateButton, eng::Vec2{5.5f, -3.0f}}) {
            m.h.tapAt(at);
            m.h.stepSeconds(kButtonDelay);
        }
        EXPECT_EQ(m.look.frameOf(eng::EventType::Call, "mainmenu.play"), -1);
        EXPECT_EQ(m.look.frameOf(eng::EventType::Call, "mainmenu.rate"), -1);
        EXPECT_THAT(m.h.app().urls, ::testing::IsEmpty());
        EXPECT_FALSE(m.look.isUp("LoadingBg"));

        c.close(m);
        m.tapButton("rate");
        EXPECT_THAT(m.h.app().urls, ElementsAre("market://details?id=com.example.housebuild"));
        m.h.tapAt({-2.86f, 2.8f});
        m.h.stepSeconds(kButtonDelay);
        EXPECT_TRUE(m.look.isUp("LoadingBg"));
    }
}

// On a tablet and on the widest phone alike the menu works: the grown-up's
// gate before the store is answered where it shows, the exit dialog waiting
// beside the stage (which a wide screen sees) guards nothing, and once it
// has been up and gone the buttons work again.
TEST(MainMenuStates, TheMenuWorksAtEveryShape) {
    for (eng::Vec2 screen :
         {eng::Vec2{1024, 768}, eng::Vec2{1280, 800}, eng::Vec2{2400, 1080}, eng::Vec2{2520, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        eng::Harness::Options o;
        o.screen = screen;
        Menu m(o);
        menutest::stubLevel1(m.h);
        m.afterIntro();
        m.tapButton("rate");
        gametest::answerGate(m.h);  // the grown-up's gate, in the middle of every shape
        EXPECT_THAT(m.h.app().urls, ElementsAre("market://details?id=com.example.housebuild"));
        m.openDialog();
        m.tapButton("no");
        m.h.stepSeconds(1.6);  // the dialog has slid back beside the stage
        m.tapButton("play");
        EXPECT_TRUE(m.look.isUp("LoadingBg"));
    }
}

// No step leads to the tools' drops, but the scene may call step2 by name:
// the drill drops, then the hammer, and the play sign's drop follows.
TEST_F(MainMenu, TheToolDropsLeadIntoThePlaySignsDrop) {
    afterIntro();
    const long from = look.frame();
    ASSERT_TRUE(h.world().sendMessage(h.world().find("mainmenu"), "step2"));
    h.stepSeconds(1.05);
    EXPECT_NEAR(look.at("drill").x, 1.51f, kNear);
    EXPECT_NEAR(look.at("drill").y, 0.81f, kNear);
    h.stepSeconds(1.0);
    EXPECT_NEAR(look.at("hammer").x, -1.26f, kNear);
    EXPECT_NEAR(look.at("hammer").y, -0.86f, kNear);
    EXPECT_NE(look.frameOf(eng::EventType::Call, "mainmenu.step3", from), -1);
    EXPECT_NE(look.frameOf(eng::EventType::Call, "mainmenu.step4", from), -1);
    EXPECT_FALSE(look.buttonOn("play"));  // off again while it drops
}

// Home in the finale: the menu's intro runs again from the start and the
// music restarts, with the one music object of the run still the only one.
TEST_F(MainMenu, ReturnFromTheFinaleRunsTheIntroAgain) {
    menutest::enterFinale(h);
    const eng::ObjectId music = h.world().find("bgsound").id();
    h.stepSeconds(4.5);  // all three buttons are in
    long left = look.frame();
    tapButton("home");
    long arrived = look.firstLoadOf(0, left);
    ASSERT_NE(arrived, -1);
    EXPECT_EQ(h.world().sceneIndex(), 0);
    EXPECT_EQ(look.frameOf(eng::EventType::Sound, "bgsound", arrived), arrived + 1);
    EXPECT_EQ(look.alive("bgsound"), 1);
    EXPECT_EQ(h.world().find("bgsound").id(), music);

    h.stepSeconds(kIntro);
    std::vector<std::string> again;
    for (const auto& e : h.events())
        if (e.type == eng::EventType::Call && e.object == "mainmenu" && e.frame > arrived) again.push_back(e.name);
    EXPECT_THAT(again, ElementsAre("step1", "step4", "step5", "step6"));
    EXPECT_NEAR(look.at("char").y, -0.91f, kNear);
}

}  // namespace
