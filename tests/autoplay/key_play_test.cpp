// Play without a mouse: the focus ring moves by keys between what the player
// can do now and presses it through the pointer as a finger does; one switch
// plays by the ring stepping on by itself; the gate's keys are the
// keyboard's and never a child's hand's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/FocusOrder.h"
#include "game/autoplay/FocusRing.h"
#include "game/autoplay/Gesture.h"
#include "game/autoplay/KeyPlay.h"
#include "game/autoplay/PlayerOffers.h"
#include "game/framework/GameManager.h"
#include "game/framework/ParentalGate.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GatePlay.h"

using eng::NavKey;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kIntro = 4.2;  // the menu's buttons are on

// A game played by keys: every frame goes through keyboard play, as the
// executable runs it, and the harness's pointer is keyboard play's.
struct KeyGame {
    explicit KeyGame(double scan = 0) : play(h.world(), scan) {}

    void frame(const std::vector<NavKey>& keys = {}, bool touched = false) {
        play.beforeFrame(keys, touched, std::nullopt, h.pointer());
        h.step();
        play.afterFrame();
    }
    void key(NavKey k) { frame({k}); }
    void wait(double seconds) {
        for (long n = std::lround(seconds / h.dt()); n > 0; --n) frame();
    }
    std::string focus() const { return play.focus().value_or("(none)"); }
    // The ring's corners in the overlay, where they are drawn.
    std::vector<eng::Vec2> corners() {
        std::vector<eng::Vec2> r;
        for (const auto& s : eng::graphics(h.world()).overlay())
            if (s.frame == game::focusring::kCornerFrame) r.push_back({s.position.x, s.position.y});
        return r;
    }
    // Tab until the ring is on `object` (at most once round).
    bool tabTo(const std::string& object) {
        for (int i = 0; i < 20 && focus() != object; ++i) key(NavKey::Next);
        return focus() == object;
    }
    std::vector<std::string> focusEvents() const {
        std::vector<std::string> r;
        for (const auto& e : h.eventsOf(eng::EventType::Focus)) r.push_back(e.action == "on" ? e.object : "off");
        return r;
    }

    gametest::GameHarness h;
    game::KeyPlay play;
};

// No ring before a key; the first key brings it onto the play sign (it
// rocks: what autoplay takes first) without moving it on, all four corners
// just outside the sign's box; it follows the sign as it rocks, and the next
// touch sends it away.
TEST(KeyPlay, TheFirstKeyBringsTheRingAndATouchSendsItAway) {
    KeyGame g;
    g.h.launch(0);
    g.wait(kIntro);
    EXPECT_THAT(g.corners(), IsEmpty());
    EXPECT_FALSE(g.play.ringShown());
    g.key(NavKey::Next);
    EXPECT_TRUE(g.play.ringShown());
    EXPECT_EQ(g.focus(), "play");
    auto box = game::focusBox(g.h.world(), "play");
    ASSERT_TRUE(box);
    std::vector<eng::Vec2> c = g.corners();
    ASSERT_EQ(c.size(), 4u);
    for (const eng::Vec2& p : c) {
        bool outsideX = p.x <= box->low.x - game::focusring::kMargin + 1e-3f ||
                        p.x >= box->high.x + game::focusring::kMargin - 1e-3f;
        bool outsideY = p.y <= box->low.y - game::focusring::kMargin + 1e-3f ||
                        p.y >= box->high.y + game::focusring::kMargin - 1e-3f;
        EXPECT_TRUE(outsideX && outsideY) << p.x << "," << p.y;
    }
    g.wait(0.5);
    EXPECT_NE(g.corners(), c);  // the sign rocks, the ring swells: it is drawn afresh each frame
    g.frame({}, true);
    EXPECT_FALSE(g.play.ringShown());
    EXPECT_THAT(g.corners(), IsEmpty());
    EXPECT_THAT(g.focusEvents(), ElementsAre("play", "off"));
    EXPECT_THAT(g.h.calls(), ::testing::Not(::testing::Contains("mainmenu.play")));  // shown, never pressed
}

// Tab and Shift-Tab go round in reading order (rows from the top, each from
// the left), the arrows to the nearest action that way: on the gate's pad of
// two rows of five keys under its close button.
TEST(KeyPlay, TabGoesInReadingOrderAndTheArrowsToTheNearestThatWay) {
    KeyGame g;
    g.h.launch(0);
    g.wait(kIntro);
    game::leaveGame(g.h.world(), "market://details?id=x");
    g.wait(0.1);
    g.key(NavKey::Next);
    ASSERT_TRUE(g.tabTo("gateClose"));
    const std::vector<std::string> order = {"gateKey1", "gateKey2", "gateKey3", "gateKey4", "gateKey5", "gateKey6",
                                            "gateKey7", "gateKey8", "gateKey9", "gateKey0", "gateClose"};
    for (const std::string& next : order) {
        g.key(NavKey::Next);
        EXPECT_EQ(g.focus(), next);
    }
    g.key(NavKey::Previous);
    EXPECT_EQ(g.focus(), "gateKey0");
    const std::vector<std::pair<NavKey, std::string>> moves = {
        {NavKey::Left, "gateKey9"},
        {NavKey::Up, "gateKey4"},
        {NavKey::Up, "gateClose"},  // up and to the right, the nearest that way
        {NavKey::Down, "gateKey5"},
        {NavKey::Right, "gateClose"},  // none in line to the right: the nearest anywhere that way
        {NavKey::Down, "gateKey5"},
        {NavKey::Down, "gateKey0"},
        {NavKey::Down, "gateKey0"},  // nothing below: it stays
        {NavKey::Left, "gateKey9"},
    };
    for (const auto& [key, to] : moves) {
        g.key(key);
        EXPECT_EQ(g.focus(), to);
    }
    EXPECT_THAT(g.h.app().urls, IsEmpty());
}

// Enter presses the button under the ring as a finger does: the pointer goes
// down on it, holds it a moment and lets go, and the button calls its step.
TEST(KeyPlay, EnterPressesTheButtonThroughThePointer) {
    KeyGame g;
    gametest::setParentalGate(g.h.world(), false);
    g.h.launch(0);
    g.wait(kIntro);
    g.key(NavKey::Down);  // brings the ring onto play
    g.key(NavKey::Down);
    ASSERT_EQ(g.focus(), "rate");
    g.key(NavKey::Press);
    EXPECT_TRUE(g.play.carrying());
    g.wait(0.5);
    EXPECT_THAT(g.h.app().urls, ElementsAre("market://details?id=com.example.housebuild"));
    g.key(NavKey::Up);
    g.key(NavKey::Press);
    g.wait(0.5);
    EXPECT_THAT(g.h.calls(), ::testing::Contains("mainmenu.play"));
}

// Enter on a piece carries it along the path the "show me" hand shows, in
// one pointer press, a move each frame along the straight line to its place,
// and a release: the level's own handler places it. A touch on the way lets
// go of the piece where it is, and it goes back as a finger's would.
TEST(KeyPlay, EnterCarriesAPieceAlongTheShowMePathToItsPlace) {
    for (bool touchOnTheWay : {false, true}) {
        SCOPED_TRACE(touchOnTheWay ? "a touch on the way" : "carried to its place");
        KeyGame g;
        g.h.launch(7);
        const auto handedOver = [&] { return game::GameManager::Instance(g.h.world()).p1; };
        while (!handedOver() && g.h.world().time().time < 20) g.wait(0.1);
        ASSERT_TRUE(handedOver());
        g.key(NavKey::Next);
        ASSERT_EQ(g.focus(), "back");
        std::vector<game::PlayerOffer> offers = game::playerOffers(g.h.world());
        ASSERT_EQ(offers.size(), 1u);
        game::DragPath path = game::dragPath(g.h.world(), offers[0]);
        const eng::Camera& camera = *eng::mainCamera(g.h.world());
        g.key(NavKey::Press);
        EXPECT_TRUE(g.h.world().input().pointerDown);
        int frames = 0;
        while (g.play.carrying() && frames < 200) {
            g.frame({}, touchOnTheWay && frames == 20);
            ++frames;
            const eng::InputState& in = g.h.world().input();
            eng::Vec3 at = camera.screenToWorld({in.pointer.x, in.pointer.y, 0});
            eng::Vec2 off = eng::Vec2{at.x, at.y} - path.from;
            // On the line from the press to the place, never past it.
            float across = off.x * path.travel.y - off.y * path.travel.x;
            float length = std::hypot(path.travel.x, path.travel.y);
            EXPECT_NEAR(across / length, 0, 0.02f) << "frame " << frames;
            EXPECT_LE(std::hypot(off.x, off.y), length + 0.02f) << "frame " << frames;
        }
        g.wait(0.2);
        bool placed = !game::GameManager::Instance(g.h.world()).p1;
        EXPECT_EQ(placed, !touchOnTheWay);
        if (touchOnTheWay)
            EXPECT_EQ(frames, 21);
        else
            EXPECT_LE(frames, std::lround(game::Gesture::kLongestDrag / g.h.dt()) + 2);
    }
}

// The gate's digit keys are the keyboard's: the right ones, pressed by
// keys, open the link. A child's hand is offered the gate's close button
// alone, and autoplay, left at the gate, closes it and never answers.
TEST(KeyPlay, TheGatesKeysAreTheKeyboardsAndNeverAChildsHand) {
    KeyGame g;
    g.h.launch(0);
    g.wait(kIntro);
    game::leaveGame(g.h.world(), "market://details?id=x");
    g.wait(0.1);
    std::vector<game::PlayerOffer> child = game::playerOffers(g.h.world());
    ASSERT_EQ(child.size(), 1u);
    EXPECT_EQ(child[0].object, "gateClose");
    EXPECT_EQ(game::playerOffers(g.h.world(), std::nullopt, game::OfferedTo::Anyone).size(), 11u);
    const game::GateCheck& check = gametest::gateUp(g.h.world())->check();
    g.key(NavKey::Next);
    for (int place = 0; place < game::GateCheck::kDigits; ++place) {
        ASSERT_TRUE(g.tabTo("gateKey" + std::to_string(check.answerDigit(place))));
        g.key(NavKey::Press);
        g.wait(0.4);
    }
    EXPECT_THAT(g.h.app().urls, ElementsAre("market://details?id=x"));

    game::leaveGame(g.h.world(), "market://details?id=y");
    size_t from = g.h.events().size();
    game::Autoplay hand(g.h.world(), 1);
    for (int i = 0; i < 600 && gametest::gateUp(g.h.world()); ++i) {
        hand.beforeFrame(std::nullopt, g.h.pointer());
        g.h.step();
    }
    EXPECT_EQ(gametest::gateUp(g.h.world()), nullptr);
    EXPECT_THAT(g.h.app().urls, ElementsAre("market://details?id=x"));
    std::vector<std::string> gateCalls;
    for (size_t i = from; i < g.h.events().size(); ++i)
        if (g.h.events()[i].type == eng::EventType::Call && g.h.events()[i].object == game::ParentalGate::kObject)
            gateCalls.push_back(g.h.events()[i].name);
    EXPECT_THAT(gateCalls, ElementsAre("close"));
}

// One switch: once the first press has brought the ring, it steps to the
// next action in reading order every scan step by itself, and the switch
// presses what it is on.
TEST(KeyPlay, ASwitchPlaysByTheRingSteppingOnByItself) {
    KeyGame g(1.5);
    g.h.launch(0);
    g.wait(kIntro);
    g.key(NavKey::Press);  // brings the ring onto play, presses nothing
    EXPECT_EQ(g.focus(), "play");
    g.wait(1.4);
    EXPECT_EQ(g.focus(), "play");
    g.wait(0.2);
    EXPECT_EQ(g.focus(), "rate");  // the next in reading order (privacy, play; then rate)
    g.wait(1.5);
    EXPECT_EQ(g.focus(), "PrivacyPolicies");
    g.key(NavKey::Press);
    g.wait(0.5);
    EXPECT_THAT(g.h.calls(), ::testing::Contains("mainmenu.PrivacyPolicy"));
    EXPECT_THAT(g.focusEvents(), ElementsAre("play", "rate", "PrivacyPolicies", "CloseBtns"));
}

// The reading order and the nearest spot that way, on a plain grid.
TEST(FocusOrder, ReadsRowsFromTheTopAndFindsTheNearestSpotThatWay) {
    // two rows, a little uneven, and one spot far down to the right
    const std::vector<eng::Vec2> spots = {{1, 0.1f}, {0, 0}, {2, -0.2f}, {0, -2}, {1, -2.3f}, {4, -4}};
    EXPECT_THAT(game::readingOrder(spots), ElementsAre(1, 0, 2, 3, 4, 5));
    EXPECT_EQ(game::nearestToward(spots, 1, {1, 0}), 0u);
    EXPECT_EQ(game::nearestToward(spots, 1, {0, -1}), 3u);
    EXPECT_EQ(game::nearestToward(spots, 3, {0, 1}), 1u);
    EXPECT_EQ(game::nearestToward(spots, 4, {1, 0}), 5u);  // none within 60 degrees: the nearest ahead
    EXPECT_EQ(game::nearestToward(spots, 5, {1, 0}), std::nullopt);
}

}  // namespace
