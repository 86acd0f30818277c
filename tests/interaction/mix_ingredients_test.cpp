/*
 * Checks how an ingredient is dragged and when it counts as placed in the mixing area.
 * doBasicCollison judges the current position; on success it hides the arrow, lowers the sprites
 * of the ingredient and its active descendants by 50, and gives up the handler and collider. The
 * tests either set a position and call it directly, or drag with the simulated pointer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tween/TweenService.h"
#include "game/interaction/DragMixIngredients.h"
#include "tests/interaction/Scene.h"

using namespace itest;
using eng::Vec3;

namespace {

// An ingredient with a sprite, a tiled-sprite child, an empty child holding a
// sprite grandchild, and an inactive sprite child.
struct Mixing : ::testing::Test {
    eng::Harness h;
    eng::World& w = h.world();
    void SetUp() override {
        h.load([](eng::World& w) {
            addCommon(w);
            // The common scene hides the arrow, so it is made visible here for its hiding to be
            // noticed.
            w.find("Arrow").get<eng::Sprite>()->color.a = 1;
            eng::Object& sugar = addPiece(w, "sugar", {-2, -1, 0}, 10);
            sugar.add<game::DragMixIngredients>();
            eng::Object& grain = addSprite(w, "grain", {-2, -1, 0}, 20);
            grain.get<eng::Sprite>()->tiled = true;
            grain.setParent(&sugar);
            eng::Object& empty = w.create("empty", &sugar);
            addSprite(w, "crumb", {-2, -1, 0}, 30).setParent(&empty);
            eng::Object& spare = addSprite(w, "spare", {-2, -1, 0}, 40);
            spare.setParent(&sugar);
            spare.setActive(false);
        });
        h.step();
    }
    // Null once the handler has been removed, so look it up afresh after a step.
    game::DragMixIngredients* handler() { return w.find("sugar").get<game::DragMixIngredients>(); }
};

TEST_F(Mixing, OnlyStrictlyInsideTheMixingAreaIsPlaced) {
    // The area spans x 1.16 to 2.31 and y 0.67 to 2.55. The first four cases sit exactly on one
    // edge each, the last two 0.01 inside a corner.
    struct Case {
        Vec3 at;
        bool placed;
    } cases[] = {
        {{1.16f, 1, 0}, false},    {{2.31f, 1, 0}, false},    {{1.5f, 0.67f, 0}, false},
        {{1.5f, 2.55f, 0}, false}, {{1.17f, 0.68f, 0}, true}, {{2.3f, 2.54f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << ", " << c.at.y);
        // A placed ingredient has sunk and is losing its handler, so each case needs a new scene.
        SetUp();
        w.find("sugar").setPosition(c.at);
        EXPECT_EQ(handler()->doBasicCollison(), c.placed);
        EXPECT_EQ(alphaOf(w, "Arrow"), c.placed ? 0.0f : 1.0f);
        EXPECT_EQ(orderOf(w, "sugar"), c.placed ? -40 : 10);
    }
}

TEST_F(Mixing, APlacedIngredientSinksBehindAndCanNoLongerBePickedUp) {
    w.find("sugar").setPosition({1.5f, 1.5f, 0});
    ASSERT_TRUE(handler()->doBasicCollison());
    EXPECT_EQ(orderOf(w, "sugar"), -40);
    EXPECT_EQ(orderOf(w, "grain"), -30) << "tiled sprites count too";
    EXPECT_EQ(orderOf(w, "crumb"), -20);
    // Index 2 is "spare", parented after "grain" and "empty".
    EXPECT_EQ(w.find("sugar").children()[2]->get<eng::Sprite>()->order, 40) << "inactive parts are skipped";
    // The orders change at once, but the removals are checked after a step.
    h.step();
    EXPECT_EQ(handler(), nullptr);
    EXPECT_EQ(w.find("sugar").get<eng::Collider>(), nullptr);
    h.drag("sugar", {-3, -2});
    EXPECT_EQ(w.find("sugar").position(), (Vec3{1.5f, 1.5f, 0}));
}

// The plain pointer mechanics: no pause, no order change, no sound, and a
// released ingredient stays where it was dropped.
TEST_F(Mixing, ALooseIngredientFollowsTheFingerAndStaysWhereDropped) {
    eng::Object& sugar = w.find("sugar");
    sugar.setLocalScale({1, 1, 1});
    eng::tweens(w).scale(sugar, {"x", 1.1, "y", 1.1, "time", 0.5, "looptype", "pingPong"});
    // The drop point is left of the area's edge at x 1.16, so the release does not place the
    // ingredient.
    h.drag("sugar", {0.5f, 0.5f}, 0.25);
    EXPECT_NEAR(sugar.position().x, 0.5f, 1e-4);
    EXPECT_NEAR(sugar.position().y, 0.5f, 1e-4);
    EXPECT_TRUE(h.played().empty());
    EXPECT_EQ(orderOf(w, "sugar"), 10);
    EXPECT_TRUE(eng::tweens(w).isTweening(sugar));
    // The handler's pos still holds the starting point, not the drop point.
    EXPECT_EQ(handler()->pos, (Vec3{-2, -1, 0}));
}

}  // namespace
