/*
 * Draws small scenes of sprites, particles and text on a 960 x 640 stage and checks the colours of
 * the screenshot. The fixture registers a few plain frames and attaches the stage before a test
 * starts; the test then puts objects into the stage's world, calls shoot() and reads pixels at
 * world points converted by px and py. A component changed after one shot shows its new state in
 * the next, so several tests alter one sprite between shots. The background is black, so a black
 * pixel means nothing visible was drawn there.
 */
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace sdltest;

namespace {

// World point to screenshot pixel on the 960 x 640 stage.
int px(float x) { return static_cast<int>(480 + 100 * x); }
// World y grows upwards and image rows grow downwards, hence the minus: py(1) is row 220 and
// py(-1) is row 420. At 100 pixels a unit the view spans 9.6 x 6.4 units around the origin.
int py(float y) { return static_cast<int>(320 - 100 * y); }

// GoogleTest builds a new fixture for each test, so no object, frame or log line carries over from
// one test to the next.
class Render : public ::testing::Test {
protected:
    void SetUp() override {
        stage.frame("t/white", 100, 100, "#ffffff");
        stage.frame("t/red", 100, 100, "#ff0000");
        stage.frame("t/blue", 100, 100, "#0000ff");
        // Left half red, right half blue: shows which way a texture runs.
        stage.frame("t/halves", 100, 100, "",
                    "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
                    "<rect x=\"50\" width=\"50\" height=\"100\" fill=\"#0000ff\"/>");
        stage.frame("t/bar", 200, 50, "#ffffff");
        // The {0, 0} pivot puts the object's position at the frame's bottom-left corner; the
        // frames above name no pivot and are expected to sit centred.
        stage.frame("t/corner", 100, 100, "#ffffff", "", {0, 0});
        stage.attach();
    }
    // Creates an object holding one sprite and returns the sprite, so a test can go on changing it
    // or reach its object through object(). The name matters where a test looks the object up or
    // expects it in the log.
    Sprite& sprite(const std::string& name, const std::string& frame, Vec3 at, int order = 0) {
        Object& o = stage.world->create(name);
        o.setPosition(at);
        auto& s = o.add<Sprite>();
        s.setFrame(frame);
        s.order = order;
        return s;
    }
    Stage stage;
};

// The 100-pixel frame is one unit wide, so at (2, 1) it covers x 1.5 to 2.5 and y 0.5 to 1.5. The
// probes lie 0.05 units, about 5 pixels, to either side of those edges.
TEST_F(Render, SpriteShowsAtItsPositionWithItsSize) {
    sprite("a", "t/white", {2, 1});
    auto shot = stage.shoot();
    ASSERT_TRUE(shot->loaded());
    EXPECT_EQ(shot->width(), Stage::kWidth);
    EXPECT_EQ(shot->height(), Stage::kHeight);
    EXPECT_EQ(shot->at(px(2), py(1)), kWhite);
    EXPECT_EQ(shot->at(px(2.45f), py(0.55f)), kWhite);  // inside its 1 x 1 square
    EXPECT_EQ(shot->at(px(2.55f), py(1)), kBlack);      // just right of it
    EXPECT_EQ(shot->at(px(2), py(1.55f)), kBlack);      // just above it
    EXPECT_EQ(shot->at(px(0), py(0)), kBlack);
}

TEST_F(Render, MovedSpriteShowsAtTheNewPlace) {
    Sprite& s = sprite("a", "t/white", {-3, 0});
    EXPECT_EQ(stage.shoot()->at(px(-3), py(0)), kWhite);
    s.object().setPosition({1.5f, -2});
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(px(1.5f), py(-2)), kWhite);
    // The old place must be black again: a shot shows the scene as it is now, with nothing left
    // from the one before.
    EXPECT_EQ(shot->at(px(-3), py(0)), kBlack);
}

TEST_F(Render, TintColoursTheSprite) {
    Sprite& s = sprite("a", "t/white", {0, 0});
    s.color = {1, 0.5f, 0, 1};
    Rgba c = stage.shoot()->at(px(0), py(0));
    EXPECT_EQ(c.r, 255);
    // Half of 255 is 127.5, so the tolerance lets it round either way.
    EXPECT_NEAR(c.g, 128, 1);
    EXPECT_EQ(c.b, 0);

    s.color = {0, 0, 1, 0.5f};  // half see-through over the black background
    c = stage.shoot()->at(px(0), py(0));
    EXPECT_EQ(c.r, 0);
    EXPECT_NEAR(c.b, 128, 2);
}

// Two overlapping squares, red created first: which colour is seen where they overlap.
struct OrderCase {
    // Printed when a check fails, to tell which case it was.
    const char* what;
    int redOrder;
    float redZ;
    int blueOrder;
    float blueZ;
    // The colour expected at x = 0.25, inside the overlap.
    Rgba seen;
};

// Joins the stage fixture with a parameter, so the test below runs once per OrderCase, each on its
// own stage.
class DrawOrder : public Render, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, DecidesWhichSquareIsOnTop) {
    const OrderCase& c = GetParam();
    // Red covers x -0.5 to 0.5 and blue 0 to 1, so they overlap from 0 to 0.5. Red must stay the
    // first one created, because the last case relies on creation order to break the tie.
    sprite("red", "t/red", {0, 0, c.redZ}, c.redOrder);
    sprite("blue", "t/blue", {0.5f, 0, c.blueZ}, c.blueOrder);
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(px(0.25f), py(0)), c.seen) << c.what;
    EXPECT_EQ(shot->at(px(-0.25f), py(0)), kRed) << c.what;  // red alone
    EXPECT_EQ(shot->at(px(0.75f), py(0)), kBlue) << c.what;  // blue alone
}

// The cases go down the tie-breakers in turn: sorting order, then z, then creation. In the second,
// red is farther away (z 5 against -5) yet wins by order 2 over 1.
INSTANTIATE_TEST_SUITE_P(Cases, DrawOrder,
                         ::testing::Values(OrderCase{"the higher sorting order wins", 5, 0, 1, 0, kRed},
                                           OrderCase{"order beats depth", 2, 5, 1, -5, kRed},
                                           OrderCase{"same order: the nearer (smaller z) wins", 0, -1, 0, 1, kRed},
                                           OrderCase{"same order: nearer blue wins", 0, 1, 0, -1, kBlue},
                                           OrderCase{"same order and depth: the later object wins", 3, 0, 3, 0,
                                                     kBlue}));

TEST_F(Render, HiddenThingsDrawNothing) {
    Sprite& transparent = sprite("clear", "t/white", {-2, 0});
    transparent.color.a = 0;
    Sprite& inactive = sprite("off", "t/white", {0, 0});
    inactive.object().setActive(false);
    Sprite& parentOff = sprite("parent", "t/white", {2, 0});
    Sprite& child = sprite("child", "t/white", {2, 2});
    // The child stays active and enabled itself; only its parent being switched off hides it.
    child.object().setParent(&parentOff.object());
    parentOff.object().setActive(false);
    Sprite& disabled = sprite("disabled", "t/white", {-2, 2});
    disabled.setEnabled(false);
    auto shot = stage.shoot();
    // Each hidden sprite has a place of its own, so the point printed on failure tells which way
    // of hiding did not work.
    for (Vec2 p : {Vec2{-2, 0}, Vec2{0, 0}, Vec2{2, 0}, Vec2{2, 2}, Vec2{-2, 2}})
        EXPECT_EQ(shot->at(px(p.x), py(p.y)), kBlack) << p.x << "," << p.y;
}

TEST_F(Render, PivotPlacesTheFrameAroundThePosition) {
    sprite("a", "t/corner", {0, 0});  // pivot at the bottom-left corner
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(px(0.5f), py(0.5f)), kWhite);
    EXPECT_EQ(shot->at(px(-0.3f), py(0.5f)), kBlack);
    EXPECT_EQ(shot->at(px(0.5f), py(-0.3f)), kBlack);
}

TEST_F(Render, RotationTurnsAboutThePivot) {
    Sprite& s = sprite("bar", "t/bar", {0, 0});  // 2 x 0.5, centred
    // A quarter turn makes the bar 0.5 wide and 2 tall, reaching y -1 to 1. The bar is symmetric,
    // so this does not show which way it turned.
    s.object().setEulerAngles({0, 0, 90});
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(px(0), py(0.8f)), kWhite);
    EXPECT_EQ(shot->at(px(0), py(-0.8f)), kWhite);
    EXPECT_EQ(shot->at(px(0.8f), py(0)), kBlack);
}

// The scaled square becomes 2 x 1 and covers x -3 to -1; the sized one becomes 0.5 x 2 and covers
// x 1.75 to 2.25. Each is probed once inside its longer side and once beyond its shorter one.
TEST_F(Render, ScaleAndDrawnSizeStretchTheFrame) {
    Sprite& scaled = sprite("scaled", "t/white", {-2, 0});
    scaled.object().setLocalScale({2, 1, 1});
    Sprite& sized = sprite("sized", "t/white", {2, 0});
    sized.size = {0.5f, 2};
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(px(-2.9f), py(0)), kWhite);
    EXPECT_EQ(shot->at(px(-2), py(0.6f)), kBlack);
    EXPECT_EQ(shot->at(px(2), py(0.9f)), kWhite);
    EXPECT_EQ(shot->at(px(2.4f), py(0)), kBlack);
}

TEST_F(Render, FlipXMirrorsAboutThePivot) {
    Sprite& s = sprite("a", "t/halves", {0, 0});
    auto plain = stage.shoot();
    EXPECT_EQ(plain->at(px(-0.25f), py(0)), kRed);
    EXPECT_EQ(plain->at(px(0.25f), py(0)), kBlue);
    s.flipX = true;
    auto flipped = stage.shoot();
    EXPECT_EQ(flipped->at(px(-0.25f), py(0)), kBlue);
    EXPECT_EQ(flipped->at(px(0.25f), py(0)), kRed);

    // A centred pivot only swaps the colours, so a corner pivot is needed to see the outline move:
    // unflipped, this square would cover x -3 to -2, and flipped it covers -4 to -3.
    Sprite& corner = sprite("corner", "t/corner", {-3, 0});
    corner.flipX = true;  // the square now reaches left of its pivot
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(px(-3.5f), py(0.5f)), kWhite);
    EXPECT_EQ(shot->at(px(-2.5f), py(0.5f)), kBlack);
}

TEST_F(Render, TiledSpriteRepeatsItsFrameAndScrollsWithWrapAround) {
    Sprite& s = sprite("band", "t/halves", {0, 0});
    s.tiled = true;
    s.size = {2, 1};  // two tiles: red blue red blue from the left
    auto shot = stage.shoot();
    std::vector<Rgba> expected{kRed, kBlue, kRed, kBlue};
    // The samples fall at x -0.75, -0.25, 0.25 and 0.75, the middle of each half-unit colour band.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shot->at(px(-0.75f + 0.5f * i), py(0)), expected[i]) << "quarter " << i;

    s.textureOffset = {0.5f, 0};  // half a frame on: the pattern moves left and wraps
    shot = stage.shoot();
    expected = {kBlue, kRed, kBlue, kRed};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shot->at(px(-0.75f + 0.5f * i), py(0)), expected[i]) << "quarter " << i;
    EXPECT_EQ(shot->at(px(1.1f), py(0)), kBlack);  // still only its own 2 units wide

    // 2.5 leaves the same half frame as 0.5 once the whole turns are dropped, so the leftmost band
    // is blue again.
    s.textureOffset = {2.5f, 0};  // whole turns make no difference
    EXPECT_EQ(stage.shoot()->at(px(-0.75f), py(0)), kBlue);
}

// Without tiling, one frame is stretched over both units, red on the left and blue on the right.
// Half a frame of offset therefore swaps the two halves.
TEST_F(Render, TextureOffsetScrollsAStretchedSpriteToo) {
    Sprite& s = sprite("backdrop", "t/halves", {0, 0});
    s.size = {2, 1};
    s.textureOffset = {0.5f, 0};
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(px(-0.5f), py(0)), kBlue);
    EXPECT_EQ(shot->at(px(0.5f), py(0)), kRed);
}

// Sizes that code may give a sprite beyond anything a scene file may hold
// draw nothing of themselves and leave the rest of the frame whole.
TEST_F(Render, AbsurdSizesDrawNothingAndBreakNothing) {
    sprite("tiled", "t/red", {0, 0}, 1).tiled = true;
    // Tiling a one-unit frame over 1e38 units would take more tiles than a 64-bit integer can
    // count, and the area overflows a float.
    stage.world->find("tiled").get<Sprite>()->size = {1e38f, 1e38f};
    sprite("stretched", "t/blue", {0, 0}, 2).size = {3e38f, 2};
    sprite("scaled", "t/blue", {1, 1}, 3).object().setLocalScale({1e30f, 1e30f, 1});
    // An ordinary sprite with a higher order than the absurd ones; finding it white shows the
    // frame was still drawn.
    sprite("a", "t/white", {2, 1}, 10);
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(px(2), py(1)), kWhite);
}

TEST_F(Render, UnknownFrameDrawsNothingAndIsToldOnce) {
    Sprite& s = sprite("ghost", "t/white", {0, 0});
    s.setFrame("t/nowhere");
    EXPECT_EQ(stage.shoot()->at(px(0), py(0)), kBlack);
    // A second frame with the same unknown name must add no further log line.
    stage.shoot();
    // Has to be an ASSERT, since the next lines index log[0].
    ASSERT_EQ(stage.log.size(), 1u);
    EXPECT_NE(stage.log[0].find("\"t/nowhere\""), std::string::npos) << stage.log[0];
    EXPECT_NE(stage.log[0].find("\"ghost\""), std::string::npos) << stage.log[0];
}

TEST_F(Render, ParticlesDrawAtTheirEmitterInTheirColour) {
    eng::sprites(*stage.world).add({"fx/dot", {1, 1}, {0.5f, 0.5f}, ""});  // made in code: a plain square
    Object& o = stage.world->create("burst");
    o.setPosition({-2, 1});
    auto& ps = o.add<ParticleSystem>();
    ps.frame = "fx/dot";
    // With no speed or gravity the particles stay on the emitter, and equal start and end values
    // make size and colour independent of their age, so the probes need no timing.
    ps.speed = 0;
    ps.gravity = 0;
    ps.startSize = ps.endSize = 0.5f;
    ps.startColor = ps.endColor = {0, 1, 0, 1};
    ps.play();
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(px(-2), py(1)), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(shot->at(px(-2), py(1.6f)), kBlack);
}

TEST_F(Render, TextShowsInItsColourAroundItsObject) {
    Object& o = stage.world->create("label");
    o.setPosition({0, 2});
    auto& t = o.add<Text>();
    t.text = "HHHH";
    t.size = 0.6f;
    t.color = {1, 1, 0, 1};
    auto shot = stage.shoot();
    int yellow = 0, elsewhere = 0;
    for (int y = 0; y < Stage::kHeight; y += 2)
        for (int x = 0; x < Stage::kWidth; x += 2) {
            Rgba c = shot->at(x, y);
            bool lit = c.r > 200 && c.g > 200 && c.b < 60;
            // A window around the object's pixel (480, 120), under 150 pixels to each side and
            // under 40 above and below.
            bool near = std::abs(x - px(0)) < 150 && std::abs(y - py(2)) < 40;
            (near ? yellow : elsewhere) += lit;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(Render, ScrollingTextShowsOnlyItsView) {
    Object& o = stage.world->create("privacy");
    auto& t = o.add<Text>();
    t.text = "H\nH\nH\nH\nH\nH\nH\nH\nH\nH";
    t.size = 0.5f;
    t.color = {1, 1, 1, 1};
    t.viewHeight = 2;
    // Counts pixels brighter than 30 in rows y0 up to but not including y1, within the 160 columns
    // around the object's x. The low threshold also catches faint glyph edges that spill out of
    // the view.
    auto lit = [](const Png& p, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 400; x < 560; ++x) n += p.at(x, y).r > 30;
        return n;
    };
    auto shot = stage.shoot();
    EXPECT_GT(lit(*shot, py(1), py(-1)), 0);
    // The view is 2 units tall around y = 0, so it ends at rows 220 and 420; the 0.02 leaves two
    // rows of slack at each edge.
    EXPECT_EQ(lit(*shot, 0, py(1.02f)), 0);                // nothing above the view
    EXPECT_EQ(lit(*shot, py(-1.02f), Stage::kHeight), 0);  // nor below it
}

}  // namespace
