// What the player can do now, read from the running game as a child meets it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Collider.h"
#include "engine/platform/headless/Harness.h"
#include "game/autoplay/PlayerOffers.h"
#include "game/framework/SprelButton.h"
#include "tests/support/GameHarness.h"

using game::PlayerOffer;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

std::vector<std::string> offered(gametest::GameHarness& h, PlayerOffer::Kind kind = PlayerOffer::Kind::Tap,
                                 bool adCard = false) {
    std::vector<std::string> names;
    for (const auto& o : game::playerOffers(h.world(), adCard))
        if (o.kind == kind) names.push_back(o.object);
    return names;
}

// The menu offers its buttons once they have dropped in; the exit dialog and
// the privacy panel offer only their own, the loading screen nothing.
TEST(PlayerOffers, FollowTheMenuThroughItsPanels) {
    gametest::GameHarness h;
    h.launch(0);
    EXPECT_THAT(offered(h), UnorderedElementsAre("PrivacyPolicies"));  // play and rate are still dropping
    h.stepSeconds(4.5);
    EXPECT_THAT(offered(h), UnorderedElementsAre("play", "rate", "PrivacyPolicies"));

    h.pressBack();
    h.stepSeconds(2);
    EXPECT_THAT(offered(h), UnorderedElementsAre("yes", "no"));
    h.tap("no");
    h.stepSeconds(2);

    h.tap("PrivacyPolicies");
    h.step();
    EXPECT_THAT(offered(h), UnorderedElementsAre("CloseBtns"));
    h.tap("CloseBtns");
    h.step();

    h.tap("play");
    h.stepSeconds(1);
    EXPECT_THAT(offered(h), IsEmpty());
}

// A piece is offered while its handler waits for it (its flag set), and not
// once it is in place; an advertisement card leaves only its closing.
TEST(PlayerOffers, OfferAPieceOnlyWhileItsFlagIsSet) {
    gametest::GameHarness h;
    h.launch(1);
    EXPECT_THAT(offered(h, PlayerOffer::Kind::CloseAd, true), UnorderedElementsAre(""));
    EXPECT_THAT(offered(h, PlayerOffer::Kind::Tap, true), IsEmpty());

    h.stepSeconds(1.5);
    EXPECT_THAT(offered(h), Contains("ball"));
    h.tap("ball");
    h.stepSeconds(4.5);
    EXPECT_THAT(offered(h, PlayerOffer::Kind::Drag), UnorderedElementsAre("hammer"));
    EXPECT_THAT(offered(h), Not(Contains("ball")));

    h.drag("hammer", {-3.2f, 0.5f}, 0.6);
    h.step();
    EXPECT_THAT(offered(h, PlayerOffer::Kind::Drag), IsEmpty());
}

// A button that reaches past the edge of the stage is offered where a finger
// can still reach it on the stage; one wholly beside the stage is not, even
// where a wide screen shows it.
TEST(PlayerOffers, ReachAButtonThatHangsOverTheEdgeOfTheStage) {
    for (eng::Vec2 screen : {eng::Vec2{1280, 720}, eng::Vec2{1680, 720}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        eng::Harness::Options o;
        o.screen = screen;
        eng::Harness h(o);
        h.load([](eng::World& w) {
            eng::Object& cam = w.create("Main Camera");
            cam.setPosition({0, 0, -10});
            cam.add<eng::Camera>();
            for (auto [name, x] : {std::pair{"edge", 5.9f}, std::pair{"beside", 6.5f}, std::pair{"beyond", 8.0f}}) {
                eng::Object& b = w.create(name);
                b.setPosition({x, 0, 0});
                b.add<eng::Collider>().size = {1, 1, 0.2f};
                b.add<game::SprelButton>();
            }
        });
        h.step();
        auto offers = game::playerOffers(h.world());
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0].object, "edge");
        // Just inside the right edge of the stage: 11.38 units across the middle of the screen.
        const eng::Camera& cam = *eng::mainCamera(h.world());
        EXPECT_NEAR(offers[0].screen.x, cam.worldToScreen({cam.stageRect().x1, 0, 0}).x - 2, 1);
    }
}

}  // namespace
