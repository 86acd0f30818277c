// The one rule for the view on every shape of screen: the 16:9 stage always
// wholly in view, the view growing past it from 4:3 to 21:9, the letterbox
// beyond; and everything that maps through it (the camera, the trace's view
// events, the banner's strip).
#include <gtest/gtest.h>

#include "engine/ads/BannerStrip.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ViewFit.h"
#include "engine/platform/headless/Harness.h"

using namespace eng;

namespace {

constexpr float kHalf = 3.2f;             // the game's stage: 6.4 units high
constexpr float kStageW = 6.4f * 16 / 9;  // 11.38 units wide
constexpr float kTol = 1e-3f;

struct Shape {
    const char* name;
    Vec2 screen;
    Vec2 view;     // world units in view
    Rect picture;  // screen pixels the view fills
};

const Shape kShapes[] = {
    {"4:3 tablet", {1024, 768}, {kStageW, kStageW * 3 / 4}, {0, 0, 1024, 768}},
    {"16:10", {1280, 800}, {kStageW, kStageW * 10 / 16}, {0, 0, 1280, 800}},
    {"16:9", {1280, 720}, {kStageW, 6.4f}, {0, 0, 1280, 720}},
    {"18:9 phone", {1440, 720}, {12.8f, 6.4f}, {0, 0, 1440, 720}},
    {"19.5:9 phone", {1560, 720}, {6.4f * 19.5f / 9, 6.4f}, {0, 0, 1560, 720}},
    {"20:9 phone", {2400, 1080}, {6.4f * 20 / 9, 6.4f}, {0, 0, 2400, 1080}},
    {"21:9 phone", {2520, 1080}, {6.4f * 21 / 9, 6.4f}, {0, 0, 2520, 1080}},
    // Beyond both ends: the view of the nearest shape, centred, a letterbox around it.
    {"32:9 monitor", {3840, 1080}, {6.4f * 21 / 9, 6.4f}, {660, 0, 3180, 1080}},
    {"square window", {1000, 1000}, {kStageW, kStageW * 3 / 4}, {0, 125, 1000, 875}},
    {"portrait phone", {412, 915}, {kStageW, kStageW * 3 / 4}, {0, 303, 412, 612}},
};

TEST(ViewFit, EveryShapeShowsTheWholeStageAndGrowsOnTheAxisItHasMoreOf) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        ViewFit f = fitView(s.screen, kHalf);
        EXPECT_NEAR(f.size.x, s.view.x, kTol);
        EXPECT_NEAR(f.size.y, s.view.y, kTol);
        EXPECT_EQ(f.picture, s.picture);
        EXPECT_GE(f.size.x, kStageW - kTol);  // the stage is wholly in view
        EXPECT_GE(f.size.y, 6.4f - kTol);
        EXPECT_LE(f.size.x / f.size.y, 21.0f / 9 + kTol);
        EXPECT_GE(f.size.x / f.size.y, 4.0f / 3 - kTol);
        // Square pixels: the same scale along both axes.
        EXPECT_NEAR(f.picture.width() / f.size.x, f.pixelsPerUnit, 0.01f);
        EXPECT_NEAR(f.picture.height() / f.size.y, f.pixelsPerUnit, 0.01f);
    }
}

TEST(ViewFit, AScreenWithoutPixelsShowsTheStageAndMapsNothing) {
    for (Vec2 screen : {Vec2{0, 720}, Vec2{1280, 0}, Vec2{-5, -5}}) {
        ViewFit f = fitView(screen, kHalf);
        EXPECT_EQ(f.pixelsPerUnit, 0);
        EXPECT_NEAR(f.size.x, kStageW, kTol);
        EXPECT_EQ(f.picture, Rect{});
    }
    EXPECT_EQ(fitView({1280, 720}, 0).pixelsPerUnit, 0);  // a stage without height
}

// A camera on each shape maps the stage's corners into the picture and back;
// a point of the letterbox lies beyond the view's edge.
TEST(ViewFit, TheCameraMapsThroughThePicture) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Harness::Options o;
        o.screen = s.screen;
        Harness h(o);
        h.load([](World& w) {
            Object& cam = w.create("Main Camera");
            cam.setPosition({1, -0.5f, -10});
            cam.add<Camera>();
        });
        const Camera& cam = *mainCamera(h.world());
        Rect view = cam.viewRect();
        EXPECT_NEAR(view.x0, 1 - s.view.x / 2, kTol);
        EXPECT_NEAR(view.y1, -0.5f + s.view.y / 2, kTol);
        for (Vec3 corner : {Vec3{1 - kStageW / 2, -3.7f, 0}, Vec3{1 + kStageW / 2, 2.7f, 0}}) {
            Vec3 px = cam.worldToScreen(corner);
            EXPECT_TRUE(s.picture.contains({px.x, px.y})) << px.x << ", " << px.y;
            Vec3 back = cam.screenToWorld({px.x, px.y, 0});
            EXPECT_NEAR(back.x, corner.x, kTol);
            EXPECT_NEAR(back.y, corner.y, kTol);
        }
        Vec3 middle = cam.worldToScreen({1, -0.5f, 0});
        EXPECT_NEAR(middle.x, s.screen.x / 2, 1);
        EXPECT_NEAR(middle.y, s.screen.y / 2, 1);
        if (s.picture.x0 > 0) {
            EXPECT_LT(cam.screenToWorld({1, s.screen.y / 2, 0}).x, view.x0);
        }
        if (s.picture.y0 > 0) {
            EXPECT_LT(cam.screenToWorld({s.screen.x / 2, 1, 0}).y, view.y0);
        }
    }
}

// The trace hears of the view when a scene's camera first shows it and when
// the screen changes shape, and only then.
TEST(ViewFit, AViewEventTellsEachNewRectangleInView) {
    Harness h;
    auto views = [&] { return h.eventsOf(EventType::View); };
    h.load([](World&) {});  // the standard camera
    ASSERT_EQ(views().size(), 1u);
    EXPECT_NEAR(views()[0].view.x0, -kStageW / 2, kTol);
    EXPECT_NEAR(views()[0].view.y1, 3.2f, kTol);
    h.step(3);
    h.load([](World&) {}, 1);  // another scene, the same view
    EXPECT_EQ(views().size(), 1u);
    h.world().setScreenSize({1024, 768});
    h.step();
    ASSERT_EQ(views().size(), 2u);
    EXPECT_EQ(views()[1].frame, 3);
    EXPECT_NEAR(views()[1].view.y0, -kStageW * 3 / 8, kTol);
    h.step(2);
    EXPECT_EQ(views().size(), 2u);
}

// The banner's strip lies along the bottom (or top) edge of the view at every
// shape: on a tablet below the stage, on a wide phone across its foot; beyond
// 21:9 only as wide as the picture.
TEST(ViewFit, TheBannerStripFollowsTheViewsEdge) {
    struct Case {
        Vec2 screen;
        AdPosition position;
        Rect strip;  // world units
    };
    const float ppu43 = 768 / (kStageW * 3 / 4);
    const Case cases[] = {
        {{1280, 720}, AdPosition::Bottom, {-kStageW / 2, -3.2f, kStageW / 2, -3.2f + 50.0f / 112.5f}},
        {{1024, 768}, AdPosition::Bottom, {-kStageW / 2, -kStageW * 3 / 8, kStageW / 2, -kStageW * 3 / 8 + 50 / ppu43}},
        {{1024, 768}, AdPosition::Top, {-kStageW / 2, kStageW * 3 / 8 - 50 / ppu43, kStageW / 2, kStageW * 3 / 8}},
        {{2400, 1080}, AdPosition::Bottom, {-6.4f * 10 / 9, -3.2f, 6.4f * 10 / 9, -3.2f + 50 / 168.75f}},
        {{3840, 1080}, AdPosition::Bottom, {-6.4f * 21 / 18, -3.2f, 6.4f * 21 / 18, -3.2f + 50 / 168.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        Harness::Options o;
        o.screen = c.screen;
        Harness h(o);
        h.load([](World&) {});
        Rect r = bannerStripInWorld(h.world(), c.position);
        EXPECT_NEAR(r.x0, c.strip.x0, kTol);
        EXPECT_NEAR(r.y0, c.strip.y0, kTol);
        EXPECT_NEAR(r.x1, c.strip.x1, kTol);
        EXPECT_NEAR(r.y1, c.strip.y1, kTol);
    }
    Harness bare;
    EXPECT_EQ(bannerStripInWorld(bare.world(), AdPosition::Bottom), Rect{});  // no camera yet
}

}  // namespace
