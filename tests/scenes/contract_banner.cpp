#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiButton.h"
#include "game/framework/SprelButton.h"
#include "game/interaction/Drag.h"
#include "game/interaction/Scrollers.h"
#include "tests/scenes/ChildPlayer.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

constexpr double kLongestScene = 300;  // game seconds a child may take over one scene

// Nothing a child must touch waits under the advertisement banner, where the
// child would tap the advertisement instead: every scene file, played through
// as a child plays it, keeps the touch box of each button and drag piece that
// waits in view clear of the banner's strip, wherever it waits. A scene the
// child cannot play to its end would leave waits unlooked at, so it fails too.
TEST(SceneContracts, NothingToTouchWaitsUnderTheBanner) {
    gametest::GameHarness game;
    int scenes = 0;
    for (int index = 0; index <= 10; ++index) {
        if (!game.world().hasScene(index)) continue;
        SCOPED_TRACE("build index " + std::to_string(index));
        ++scenes;
        scenetest::ChildPlayer child(index);
        auto r = child.play(kLongestScene);
        EXPECT_TRUE(r.finished) << "the child could not play the scene to its end; it did: " << r.story;
        EXPECT_GT(r.waits, 0) << "nothing ever waited for the child";
        for (const auto& u : r.under) ADD_FAILURE() << u;
    }
    EXPECT_GT(scenes, 0);
}

// The check itself, on a small scene: a button, a UI button and a drag piece
// that wait in the strip are told, and so is a button that waits just above
// it, within 12 px; one that waits further up is not, nor one that only
// drifts through the strip.
TEST(SceneContracts, TheBannerCheckTellsWhatWaitsInTheStrip) {
    auto scene = [](eng::World& w) {
        auto button = [&](const char* name, eng::Vec2 at) -> eng::Object& {
            auto& o = w.create(name);
            o.setPosition({at.x, at.y, 0});
            o.add<eng::Collider>().size = {1, 1, 0.2f};
            o.add<game::SprelButton>().targetObject = &o;
            return o;
        };
        button("low", {-3, -2.5f});   // box down to -3.0
        button("near", {-2, -2.2f});  // box down to -2.7: 6 px above the strip's edge (50 pixels of 720) at -2.76
        button("high", {-1, -2.0f});  // box down to -2.5 (-2.55 swollen by a press): 23 px above it
        auto& ui = w.create("uiLow");
        ui.setPosition({1, -2.9f, 0});
        ui.add<eng::UiButton>().size = {0.9f, 0.9f};
        auto& piece = w.create("piece");
        piece.setPosition({3, -2.6f, 0});
        piece.add<eng::Collider>().size = {1, 0.8f, 0.2f};
        piece.add<game::Drag>();
        // Drifts along the strip, never still.
        auto& lift = w.create("lift");
        auto& scroller = lift.add<game::Done_BGScroller>();
        scroller.scrollSpeed = 0.5f;
        scroller.tileSizeZ = 100;
        button("rider", {4.5f, -2.9f}).setParent(&lift);
    };
    scenetest::ChildPlayer child(scene);
    auto r = child.play(3);
    ASSERT_EQ(r.under.size(), 4u) << ::testing::PrintToString(r.under);
    const std::string told = r.under[0] + r.under[1] + r.under[2] + r.under[3];
    EXPECT_THAT(told, HasSubstr("\"low\" waits at (-3.00, -2.50): its touch box reaches y -3.00"));
    EXPECT_THAT(told, HasSubstr("\"near\" waits at (-2.00, -2.20): its touch box reaches y -2.70, within 12 px of "
                                "the banner strip (below y -2.76)"));
    EXPECT_THAT(told, HasSubstr("\"uiLow\" waits at (1.00, -2.90)"));
    EXPECT_THAT(told, HasSubstr("\"piece\" waits at (3.00, -2.60): its touch box reaches y -3.00"));
    EXPECT_THAT(told, Not(HasSubstr("\"high\"")));
    EXPECT_FALSE(r.finished);
}

}  // namespace
