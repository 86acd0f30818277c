#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "game/interaction/Drag.h"
#include "tests/interaction/Scene.h"

using namespace itest;
using eng::Vec3;
using ::testing::ElementsAre;

namespace {

// The finger takes the piece 0.2 right of its centre; the camera stands 10
// units away from the plane the piece is dragged in, and the piece starts off it.
TEST(DragMechanics, ThePieceKeepsItsGrabOffsetAndMovesInThePlaneZ0) {
    eng::Harness h;
    h.load([](eng::World& w) {
        addCommon(w);
        addPiece(w, "thing", {1, 1, 3}).add<game::Drag>();
    });
    h.step();
    auto* drag = h.world().find("thing").get<game::Drag>();
    std::vector<std::string> raised;
    drag->ActionDownEvent.subscribe([&] { raised.push_back("down"); });
    int move = drag->ActionMoveEvent.subscribe([&] { raised.push_back("move"); });
    drag->ActionUpEvent.subscribe([&] { raised.push_back("up"); });
    h.world().setCursorVisible(false);

    h.pressAt({1.2f, 1});
    h.step();
    h.moveTo({2.2f, -0.5f});
    h.step();
    Vec3 p = h.world().find("thing").position();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, -0.5f, 1e-4);
    EXPECT_EQ(p.z, 0);
    drag->ActionMoveEvent.unsubscribe(move);
    h.step();
    h.release();
    h.step();
    EXPECT_THAT(raised, ElementsAre("down", "move", "up"));
    EXPECT_TRUE(h.world().cursorVisible());
    EXPECT_NEAR(h.world().find("thing").position().x, 2, 1e-4) << "a plain drag leaves the piece where it is dropped";
}

// The mouse may leave the window while it drags; the piece stays at the edge
// of the view (x up to about 5.69, y up to 3.2 at 16:9), keeping its grab offset.
TEST(DragMechanics, APieceDraggedOffTheViewStaysAtItsEdge) {
    eng::Harness h;
    h.load([](eng::World& w) {
        addCommon(w);
        addPiece(w, "thing", {1, 1, 0}).add<game::Drag>();
    });
    h.step();
    h.pressAt({1.2f, 1});
    h.step();
    h.moveTo({-16, 9});
    h.step();
    Vec3 p = h.world().find("thing").position();
    EXPECT_NEAR(p.x, -eng::mainCamera(h.world())->viewWidth() / 2 - 0.2f, 1e-3);
    EXPECT_NEAR(p.y, 3.2f, 1e-3);
}

}  // namespace
