// Autoplay plays the whole game by the query of what the player can do now;
// the "show me" hand shows what is open and never does it itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/PressReach.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/PlayerOffers.h"
#include "game/autoplay/ShowMe.h"
#include "game/framework/LevelOrder.h"
#include "tests/live/LiveGame.h"
#include "tests/support/GameHarness.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

constexpr double kLongestPlay = 900;  // game seconds; a play-through takes about 230

// One play-through by autoplay, from the main menu to home after the finale
// (or the longest play): what it met on the way.
struct PlayThrough {
    std::vector<int> scenes;  // in the order they were built
    std::vector<std::string> faults;
    std::vector<std::string> menuCalls;  // the main menu's steps called by name, in order
    int music = 0;                       // music objects alive at once, at most
    double seconds = 0, wall = 0;
};

PlayThrough playThrough(const live::LiveGame::Options& o) {
    live::LiveGame g(o);
    PlayThrough r;
    g.world().addListener([&](const eng::Event& e) {
        if (e.type == eng::EventType::Scene) r.scenes.push_back(e.index);
        if (e.type == eng::EventType::Call && e.object == "mainmenu") r.menuCalls.push_back(e.name);
    });
    game::Autoplay hand(g.world(), o.seed);
    auto began = std::chrono::steady_clock::now();
    g.launch(0);
    while (g.world().time().time < kLongestPlay && !(r.scenes.size() > 1 && r.scenes.back() == 0)) {
        hand.beforeFrame(g.frontEnd().adCloseButton(), g.pointer());
        g.step();
        r.music = std::max(r.music, live::musicObjects(g.world()));
        for (auto& f : g.takeFaults()) r.faults.push_back(f);
    }
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    r.seconds = g.world().time().time;
    return r;
}

// The game's order, then home.
std::vector<int> wholeGameOrder() {
    std::vector<int> order;
    for (const game::SceneInOrder& s : game::kSceneOrder) order.push_back(s.buildIndex);
    order.push_back(game::kMainMenu);
    return order;
}

class WholeGame : public ::testing::TestWithParam<std::tuple<int, bool>> {};

// From the main menu through levels 1 to 9 to the finale and home, the ad
// cards on (closed with their close button) or off: no fault, every scene
// once and in order, one music object all the way.
TEST_P(WholeGame, GoesFromTheMenuToTheFinaleAndHome) {
    auto [seed, ads] = GetParam();
    live::LiveGame::Options o;
    o.seed = static_cast<uint64_t>(seed);
    o.ads = ads;
    PlayThrough r = playThrough(o);
    EXPECT_THAT(r.faults, IsEmpty());
    EXPECT_THAT(r.scenes, ::testing::ElementsAreArray(wholeGameOrder()));
    EXPECT_THAT(wholeGameOrder(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0)) << "the game's order";
    EXPECT_EQ(r.music, 1);
    std::printf("autoplay, seed %d, ads %s: menu to finale and home in %.1f s of game time, %.2f s wall\n", seed,
                ads ? "on" : "off", r.seconds, r.wall);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeGame, ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Bool()),
                         [](const auto& info) {
                             return "seed" + std::to_string(std::get<0>(info.param)) + "_ads" +
                                    (std::get<1>(info.param) ? "On" : "Off");
                         });

// On a 4:3 tablet and on phones up to 21:9 alike autoplay plays the whole
// game, and never takes the exit dialog's "yes" waiting beside the stage.
TEST(Autoplay, PlaysTheWholeGameAtEveryShape) {
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 800}, std::pair{1440, 720}, std::pair{1560, 720},
                        std::pair{1680, 720}, std::pair{2520, 1080}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        live::LiveGame::Options o;
        o.width = w;
        o.height = h;
        PlayThrough r = playThrough(o);
        EXPECT_THAT(r.faults, IsEmpty());
        EXPECT_THAT(r.scenes, ::testing::ElementsAreArray(wholeGameOrder()));
        EXPECT_THAT(r.menuCalls, Not(Contains("yes")));
    }
}

// The menu's play button: how long after it is first offered the hand lets go of it.
double playTakenAfter(uint64_t seed) {
    gametest::GameHarness h;
    game::Autoplay hand(h.world(), seed);
    h.launch(0);
    double offered = -1;
    while (h.world().time().time < 20) {
        auto offers = game::playerOffers(h.world());
        bool open = std::any_of(offers.begin(), offers.end(), [](const auto& o) { return o.object == "play"; });
        if (open && offered < 0) offered = h.world().time().time;
        hand.beforeFrame(std::nullopt, h.pointer());
        h.step();
        for (const auto& c : h.calls())
            if (c == "mainmenu.play") return h.world().time().time - offered;
    }
    return -1;
}

// A human pause before a tap, different from seed to seed; then the tap
// presses the button that moves (play rocks), not rate or the privacy button.
TEST(Autoplay, PausesLikeAChildBeforeItTapsAndThePauseFollowsTheSeed) {
    std::vector<double> after;
    for (uint64_t seed : {1, 2, 3}) {
        double t = playTakenAfter(seed);
        // the pause (0.6 to 1 s), the look that starts it, the hold of the tap
        EXPECT_GE(t, 0.6 + game::Autoplay::kHold) << "seed " << seed;
        EXPECT_LE(t, 1.0 + game::Autoplay::kLook + game::Autoplay::kHold + 0.05) << "seed " << seed;
        after.push_back(t);
    }
    EXPECT_FALSE(after[0] == after[1] && after[1] == after[2]);
}

// Idle frames of the "show me" hand; returns the hand's sprite when one is shown.
const eng::OverlaySprite* handOf(const eng::World& w) {
    for (const auto& s : eng::graphics(w).overlay())
        if (s.frame == "ui/hand") return &s;
    return nullptr;
}

void idle(gametest::GameHarness& h, game::ShowMe& showMe, double seconds) {
    for (long n = std::lround(seconds / h.dt()); n > 0; --n) {
        h.step();
        showMe.afterFrame(false, false);
    }
}

// Six seconds without a touch bring the hand over what is open (the menu's
// play button); it shows the press again and again and presses nothing; the
// first touch sends it away, and it comes back only after six more seconds.
TEST(ShowMe, ComesAfterSixIdleSecondsPressesNothingAndGoesAtTheFirstTouch) {
    gametest::GameHarness h;
    game::ShowMe showMe(h.world());
    h.launch(0);
    idle(h, showMe, 5.9);
    EXPECT_EQ(handOf(h.world()), nullptr);
    idle(h, showMe, 0.8);
    const eng::OverlaySprite* hand = handOf(h.world());
    ASSERT_NE(hand, nullptr);
    eng::Vec2 play = eng::aimPoint(h.world().find("play"));
    EXPECT_NEAR(hand->position.x, play.x, 0.3);  // on the button, which rocks
    EXPECT_NEAR(hand->position.y, play.y, 0.3);
    idle(h, showMe, 20);
    EXPECT_THAT(h.calls(), Not(Contains("mainmenu.play")));
    EXPECT_EQ(h.eventsOf(eng::EventType::Load).size(), 1u);  // the menu's own, at launch
    EXPECT_TRUE(showMe.showing());

    h.pressAt({2, -2.5f});  // grass: nothing there
    h.step();
    showMe.afterFrame(true, false);
    EXPECT_TRUE(eng::graphics(h.world()).overlay().empty());
    h.release();
    h.step();
    showMe.afterFrame(true, false);
    idle(h, showMe, 5.5);
    EXPECT_TRUE(eng::graphics(h.world()).overlay().empty());
    idle(h, showMe, 1.5);
    EXPECT_NE(handOf(h.world()), nullptr);
}

// At every shape the menu's first lesson is play: not the privacy button, not
// what waits beside the stage on a wide screen.
TEST(ShowMe, TheMenusFirstLessonIsPlayAtEveryShape) {
    for (eng::Vec2 screen : {eng::Vec2{1024, 768}, eng::Vec2{1280, 800}, eng::Vec2{1280, 720}, eng::Vec2{1440, 720},
                             eng::Vec2{1560, 720}, eng::Vec2{1680, 720}, eng::Vec2{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        eng::Harness::Options o;
        o.screen = screen;
        gametest::GameHarness h(o);
        game::ShowMe showMe(h.world());
        h.launch(0);
        idle(h, showMe, 6.7);
        const eng::OverlaySprite* hand = handOf(h.world());
        ASSERT_NE(hand, nullptr);
        eng::Vec2 play = eng::aimPoint(h.world().find("play"));
        EXPECT_NEAR(hand->position.x, play.x, 0.3);
        EXPECT_NEAR(hand->position.y, play.y, 0.3);
    }
}

// For a piece the hand carries a faint copy of it all the way to its place
// (the hammer's first box), while the piece itself stays where it waits.
TEST(ShowMe, CarriesAFaintCopyOfThePieceToItsPlace) {
    gametest::GameHarness h;
    game::ShowMe showMe(h.world());
    h.launch(1);
    h.stepSeconds(1.5);
    h.tap("ball");
    showMe.afterFrame(true, false);
    std::optional<eng::Vec3> hammer;  // where it waits when the copy first shows
    double nearest = 1e9;
    bool faint = true;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        h.step();
        showMe.afterFrame(false, false);
        for (const auto& s : eng::graphics(h.world()).overlay()) {
            if (s.frame != h.world().find("hammer").get<eng::Sprite>()->frame) continue;
            if (!hammer) hammer = h.world().find("hammer").position();
            faint = faint && s.alpha <= game::ShowMe::kCopyAlpha + 1e-6f;
            nearest = std::min(nearest, std::hypot(s.position.x + 3.175, s.position.y - 0.695));
        }
    }
    EXPECT_LT(nearest, 0.01);  // the centre of the box the first stroke needs
    EXPECT_TRUE(faint);
    ASSERT_TRUE(hammer);
    EXPECT_EQ(h.world().find("hammer").position().x, hammer->x);
    EXPECT_EQ(h.world().find("hammer").position().y, hammer->y);
    EXPECT_THAT(h.calls(), Not(Contains("scene1.hammer1")));
}

}  // namespace
