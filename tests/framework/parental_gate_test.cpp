#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/UiButton.h"
#include "game/framework/GateCheck.h"
#include "game/framework/ParentalGate.h"
#include "game/framework/SprelButton.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GatePlay.h"

using game::GateCheck;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* kStorePage = "market://details?id=com.example.housebuild";
constexpr double kIntro = 4.2;        // the menu's buttons are on
constexpr double kButtonActs = 0.35;  // a sprite button has acted and takes a press again
constexpr double kChildsTap = 0.4;    // seconds between a child's random taps

// ---- the question and its judgement, alone ---------------------------------

// Every question has a two-digit answer; the right digits pass, and the
// first wrong one fails at once and for good.
TEST(GateCheck, AsksForTwoDigitsAndFailsAtTheFirstWrongOne) {
    eng::Random random(7);
    for (int i = 0; i < 2000; ++i) {
        GateCheck q = GateCheck::ask(random);
        ASSERT_GE(q.first(), GateCheck::kFirstLow);
        ASSERT_LE(q.first(), GateCheck::kFirstHigh);
        ASSERT_GE(q.second(), GateCheck::kSecondLow);
        ASSERT_LE(q.second(), GateCheck::kSecondHigh);
        ASSERT_GE(q.answer(), 10);
        ASSERT_LE(q.answer(), 99);
    }
    const struct {
        std::vector<int> pressed;
        GateCheck::Verdict verdict;
        int typed;
    } cases[] = {
        {{3}, GateCheck::Verdict::Going, 1},        {{3, 9}, GateCheck::Verdict::Passed, 2},
        {{9}, GateCheck::Verdict::Failed, 0},       {{3, 8}, GateCheck::Verdict::Failed, 1},
        {{3, 9, 4}, GateCheck::Verdict::Passed, 2},  // nothing more is taken
        {{1, 3, 9}, GateCheck::Verdict::Failed, 0},  // nor after a failure
    };
    for (const auto& c : cases) {
        GateCheck q(30, 9);
        GateCheck::Verdict v = GateCheck::Verdict::Going;
        for (int d : c.pressed) v = q.enter(d);
        EXPECT_EQ(v, c.verdict) << ::testing::PrintToString(c.pressed);
        EXPECT_EQ(q.typed(), c.typed) << ::testing::PrintToString(c.pressed);
    }
}

// Keys pressed at random, the close button among them (eleven buttons),
// until the gate closes: a child passes at most once in twenty tries.
TEST(GateCheck, RandomPressesPassAtMostOnceInTwenty) {
    constexpr int kTries = 100000;
    int passed = 0;
    for (int seed = 1; seed <= kTries; ++seed) {
        eng::Random random(static_cast<uint64_t>(seed));
        GateCheck q = GateCheck::ask(random);
        for (;;) {
            int button = static_cast<int>(random.next() % 11);
            if (button == 10) break;  // the close button
            GateCheck::Verdict v = q.enter(button);
            if (v == GateCheck::Verdict::Going) continue;
            passed += v == GateCheck::Verdict::Passed;
            break;
        }
    }
    EXPECT_LE(passed, kTries / 20);
    EXPECT_NEAR(static_cast<double>(passed) / kTries, 1.0 / 121, 0.002);  // (1/11)^2
}

// ---- the gate in the game --------------------------------------------------

// What a player sees of a scene: every object's place, size, turn and tint,
// and which buttons take presses.
std::map<std::string, std::string> sceneOf(const eng::World& world) {
    std::map<std::string, std::string> r;
    world.forEachObject([&](const eng::Object& o) {
        std::string& s = r[o.name()];
        eng::Vec3 p = o.position(), k = o.localScale(), a = o.eulerAngles();
        s += ::testing::PrintToString(std::vector<float>{p.x, p.y, p.z, k.x, k.y, a.z});
        if (const auto* sp = o.get<eng::Sprite>()) s += ::testing::PrintToString(sp->color.a);
        if (const auto* b = o.get<game::SprelButton>()) s += b->enabled() ? " on" : " off";
        if (const auto* u = o.get<eng::UiButton>()) s += u->interactable ? " on" : " off";
    });
    return r;
}

// The main menu after its intro, with the gate in front of it or not.
class Gate : public ::testing::Test {
protected:
    void SetUp() override {
        h.launch(0);
        h.stepSeconds(kIntro);
    }
    void tapRate() {
        h.tap("rate");
        h.stepSeconds(kButtonActs);
    }
    std::vector<std::string> menuCalls(size_t from = 0) const {
        std::vector<std::string> r;
        for (size_t i = from; i < h.events().size(); ++i) {
            const eng::Event& e = h.events()[i];
            if (e.type == eng::EventType::Call && e.object == "mainmenu") r.push_back(e.name);
        }
        return r;
    }
    gametest::GameHarness h;
};

TEST_F(Gate, TheRightAnswerOpensTheStorePageAndLeavesTheMenuAsItWas) {
    size_t objects = h.world().objectCount();
    tapRate();
    game::ParentalGate* gate = gametest::gateUp(h.world());
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->url(), kStorePage);
    EXPECT_THAT(h.app().urls, IsEmpty());
    const GateCheck& q = gate->check();
    EXPECT_THAT(h.logLines(), ::testing::Contains("grown-up's gate: " + std::to_string(q.first()) + " + " +
                                                  std::to_string(q.second()) + " = ?, before " + kStorePage));
    size_t from = h.events().size();
    gametest::answerGate(h);
    EXPECT_THAT(h.app().urls, ElementsAre(kStorePage));
    EXPECT_EQ(gametest::gateUp(h.world()), nullptr);
    EXPECT_EQ(h.world().objectCount(), objects);
    EXPECT_THAT(menuCalls(from), IsEmpty());
    for (const char* button : {"play", "rate"})
        EXPECT_TRUE(h.world().find(button).get<game::SprelButton>()->enabled()) << button;
    EXPECT_TRUE(h.world().find("PrivacyPolicies").get<eng::UiButton>()->interactable);
}

// A wrong digit, the close button and the back key each close the gate with
// no link; the back key is the gate's (the exit dialog does not come), and
// after it the menu's again.
TEST_F(Gate, AWrongDigitTheCloseButtonAndTheBackKeyCloseItWithNoLink) {
    const std::pair<const char*, void (*)(eng::Harness&)> ways[] = {
        {"a wrong digit", [](eng::Harness& g) { gametest::answerGate(g, false); }},
        {"the close button",
         [](eng::Harness& g) {
             g.tap("gateClose");
             g.stepSeconds(kButtonActs);
         }},
        {"the back key",
         [](eng::Harness& g) {
             g.pressBack();
             g.step();
         }},
    };
    const float parked = h.world().find("pop").position().x;  // where the exit dialog waits
    for (const auto& [what, close] : ways) {
        SCOPED_TRACE(what);
        tapRate();
        ASSERT_NE(gametest::gateUp(h.world()), nullptr);
        close(h);
        EXPECT_EQ(gametest::gateUp(h.world()), nullptr);
        EXPECT_THAT(h.app().urls, IsEmpty());
        EXPECT_FLOAT_EQ(h.world().find("pop").position().x, parked);  // the exit dialog stayed away
    }
    h.pressBack();
    h.stepSeconds(1.6);
    EXPECT_NEAR(h.world().find("pop").position().x, 0, 0.01);
}

// While the gate is up nothing behind it acts, the UI button of the privacy
// panel included, and a second link asked for opens nothing; the scene goes
// on under it, and once the gate has gone it is as it is in the same game
// without the gate, frame for frame.
TEST(GateOverTheMenu, NothingBehindItActsAndClosingItLeavesTheSceneAsItWas) {
    gametest::GameHarness with, without;
    for (gametest::GameHarness* g : {&with, &without}) {
        g->launch(0);
        g->stepSeconds(kIntro);
    }
    size_t objects = with.world().objectCount(), from = with.events().size();
    game::leaveGame(with.world(), kStorePage);
    for (const char* behind : {"play", "rate", "PrivacyPolicies"}) {
        with.tapAt(with.aimAt(behind));
        without.step(2);
        for (gametest::GameHarness* g : {&with, &without}) g->stepSeconds(kButtonActs);
    }
    game::leaveGame(with.world(), "market://search?q=pub:Orvel Tandry");
    EXPECT_EQ(gametest::gateUp(with.world())->url(), kStorePage);
    EXPECT_FALSE(with.world().tryFind("Policy"));
    with.tap("gateClose");
    without.step(2);
    for (gametest::GameHarness* g : {&with, &without}) g->stepSeconds(kButtonActs);
    EXPECT_EQ(with.world().objectCount(), objects);
    EXPECT_EQ(sceneOf(with.world()), sceneOf(without.world()));
    EXPECT_THAT(with.app().urls, IsEmpty());
    for (size_t i = from; i < with.events().size(); ++i)
        EXPECT_NE(with.events()[i].object, "mainmenu") << with.events()[i].name;
}

// A child taps at random all over the screen, a tap every 0.4 s, until the
// gate closes: over many tries it opens the store at most once in twenty,
// and never does anything behind the gate.
TEST_F(Gate, RandomTapsOverTheScreenOpenTheStoreAtMostOnceInTwenty) {
    constexpr int kTries = 1000, kMostTaps = 80;
    const eng::Camera& camera = *eng::mainCamera(h.world());
    const float halfWidth = camera.viewWidth() / 2, halfHeight = camera.orthoSize;
    size_t from = h.events().size();
    int opened = 0, keyPresses = 0;
    for (int seed = 1; seed <= kTries; ++seed) {
        h.world().service<game::ParentalGateSettings>().questions.seed(static_cast<uint64_t>(seed));
        game::leaveGame(h.world(), kStorePage);
        h.step();
        eng::Random child(static_cast<uint64_t>(seed) + 1000003);
        for (int tap = 0; tap < kMostTaps && gametest::gateUp(h.world()); ++tap) {
            h.tapAt({child.range(-halfWidth, halfWidth), child.range(-halfHeight, halfHeight)});
            h.stepSeconds(kChildsTap);
        }
        if (gametest::gateUp(h.world())) {
            h.pressBack();
            h.step();
        }
        opened += static_cast<int>(h.app().urls.size());
        h.app().urls.clear();
    }
    for (const eng::Event& e : h.eventsOf(eng::EventType::Call))
        keyPresses += e.object == game::ParentalGate::kObject && e.name != "close";
    EXPECT_LE(opened, kTries / 20);
    EXPECT_GT(keyPresses, kTries / 2);  // the taps did reach the keys
    EXPECT_THAT(menuCalls(from), IsEmpty());
    std::cout << "random taps: " << opened << " of " << kTries << " tries opened the store, " << keyPresses
              << " digit keys pressed\n";
}

// With the gate off a link opens at once, in the frame of the press, and
// nothing of the gate is made: the game as it was before there was a gate.
TEST_F(Gate, OffTheLinkOpensAtOnceAndNothingOfTheGateIsMade) {
    gametest::setParentalGate(h.world(), false);
    size_t objects = h.world().objectCount();
    tapRate();
    EXPECT_THAT(h.app().urls, ElementsAre(kStorePage));
    EXPECT_EQ(h.world().objectCount(), objects);
    EXPECT_EQ(gametest::gateUp(h.world()), nullptr);
    long rateFrame = -1, urlFrame = -2;
    for (const eng::Event& e : h.events()) {
        if (e.type == eng::EventType::Call && e.object == "mainmenu" && e.name == "rate") rateFrame = e.frame;
        if (e.type == eng::EventType::Url) urlFrame = e.frame;
    }
    EXPECT_EQ(urlFrame, rateFrame);
}

}  // namespace
