/*
 * Checks the components that keep objects turning, tweening or scrolling by running a headless
 * game to a given time and comparing the result with hand-computed values. Most tests share a
 * fixture that loads a fresh scene, and table-driven ones call SetUp again for each case so that
 * no motion carries over. Objects are created after loading and configured before the next step.
 * Two tests stand apart: one reads a scene file from disk, and one builds a new harness per case
 * because its scroller depends on the time since play began.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/SceneError.h"
#include "engine/content/SceneFile.h"
#include "engine/tween/Ease.h"
#include "game/GameClasses.h"
#include "game/interaction/LoopTween.h"
#include "game/interaction/RotateAxix.h"
#include "game/interaction/Rotators.h"
#include "game/interaction/Scrollers.h"
#include "tests/interaction/Scene.h"
#include "tests/support/ScratchFolder.h"

using namespace itest;
using eng::Vec2;
using eng::Vec3;
using ::testing::Contains;

namespace {

struct Motion : ::testing::Test {
    eng::Harness h;
    eng::World& w = h.world();
    // Does not step, so a test can still set a component's fields before its first frame. The two
    // particle systems are there for the background scroller, whose test reads the order of one
    // and counts two particle events.
    void SetUp() override {
        h.load([](eng::World& w) {
            addCommon(w);
            addParticles(w, "collision");
            addParticles(w, "partical1");
        });
    }
    // Builds on addPiece so that the object has a collider and can be pressed; restingAngle is its
    // heading about z before any component is added.
    eng::Object& make(const std::string& name, float restingAngle = 0) {
        eng::Object& o = addPiece(w, name, {0, 0, 0});
        o.setEulerAngles({0, 0, restingAngle});
        return o;
    }
};

TEST_F(Motion, RotatorsTurnClockwiseAtTheirRates) {
    struct Case {
        float resting, after, expected;
    } loops[] = {
        {0, 4, 180},  // two turns in 16 s: half a turn after 4 s
        {90, 9, 45},  // from 90 to -720: 810 degrees in 18 s
    };
    for (const Case& c : loops) {
        SCOPED_TRACE(testing::Message() << "LoopRotate resting at " << c.resting);
        SetUp();
        make("wheel", c.resting).add<game::LoopRotate>();
        h.stepSeconds(c.after);
        EXPECT_NEAR(angleDiff(w.find("wheel").eulerAngles().z, c.expected), 0, 0.1f);
    }
    SetUp();
    make("fan").add<game::Rotation>();
    h.stepSeconds(10);
    // The object rests at 0, so the 5 is the component's own starting angle. Ten seconds at 20
    // degrees a second clockwise lead to -195, and angleDiff makes the comparison independent of
    // whole turns.
    EXPECT_NEAR(angleDiff(w.find("fan").eulerAngles().z, 5 - 200), 0, 0.1f);
}

// The dial keeps the difference between its heading and the pointer's angle at the press. With
// heading 30, a press at (1, 0) is angle 0 and a drag to (0, 1) is angle 90, so the dial ends at
// 30 + 90 = 120.
TEST_F(Motion, RotateAxixTurnsWithTheFingerKeepingItsAngleToIt) {
    struct Case {
        float heading;
        Vec2 press, dragTo;
        float expected;
    } cases[] = {
        {0, {1, 0}, {0, 1}, 90},
        {30, {1, 0}, {0, 1}, 120},
        {30, {0, 0}, {-1, 0}, 210},  // pressed on the centre: the pointer angle counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << ", to " << c.dragTo.x << ", " << c.dragTo.y);
        SetUp();
        eng::Object& dial = make("dial", c.heading);
        // The collider from addPiece reaches only 0.3 from the centre, so a press at (1, 0) would
        // miss it; this one reaches 1.5.
        dial.get<eng::Collider>()->size = {3, 3, 0.2f};
        dial.add<game::RotateAxix>();
        h.step();
        h.pressAt(c.press);
        h.step();
        h.moveTo(c.dragTo);
        h.step();
        EXPECT_NEAR(angleDiff(dial.eulerAngles().z, c.expected), 0, 0.05f);
        EXPECT_THAT(h.logLines(), Contains("123"));
        EXPECT_EQ(dial.position(), (Vec3{0, 0, 0})) << "it turns about its own centre";
    }
}

TEST_F(Motion, LoopTweenMovesScalesAndTurnsByItsAmountForEver) {
    using eng::Ease;
    // Expected values come from the engine's own curve, so the test checks how legs, loops and
    // amounts combine, not the curve's shape. A pingPong return runs the curve backwards: 0.25 s
    // into the way back is the value at 0.75, about 0.97 with the usual bounce, where easing back
    // afresh would give about 0.53.
    const float bounceQuarter = eng::ease(Ease::OutBounce, 0.25f), bounceHalf = eng::ease(Ease::OutBounce, 0.5f);
    const float bounceThreeQuarters = eng::ease(Ease::OutBounce, 0.75f);
    struct Case {  // NOLINT(clang-analyzer-optin.performance.Padding): the columns as the cases read
        const char* kind;
        Vec3 by;
        const char* loop;
        double after;  // seconds; every leg takes 1 s
        Vec3 expected;
    } cases[] = {
        {"move", {0, -0.4f, 0}, "loop", 0.5, {1, 2 - 0.4f * bounceHalf, 0}},
        {"move", {0, -0.4f, 0}, "loop", 2.25, {1, 2 - 0.4f * bounceQuarter, 0}},  // the third leg, from the start again
        {"move", {0, -0.4f, 0}, "pingPong", 1.25, {1, 2 - 0.4f * bounceThreeQuarters, 0}},  // on its way back
        {"scale", {1, 0, 0}, "loop", 1.5, {1 + bounceHalf, 1, 1}},
        {"rotate", {0, 0, 180}, "loop", 3.25, {0, 0, 180 * bounceQuarter}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.loop << " after " << c.after << " s");
        SetUp();
        eng::Object& box = make("box");
        box.setPosition({1, 2, 0});
        // The time field is left alone, so the one-second legs in the table rest on its default.
        // The other fields are set after add, which works only because the component reads them no
        // earlier than the next step.
        auto& t = box.add<game::LoopTween>();
        t.kind = c.kind;
        t.by = c.by;
        t.easetype = "easeOutBounce";
        t.looptype = c.loop;
        h.stepSeconds(c.after);
        // The kinds are C strings; wrapping one side in std::string compares the text rather than
        // the pointers.
        Vec3 got = c.kind == std::string("move")    ? box.position()
                   : c.kind == std::string("scale") ? box.localScale()
                                                    : box.eulerAngles();
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(got[a], c.expected[a], 2e-3f) << "axis " << a;
    }
    EXPECT_TRUE(h.faults().empty());
}

TEST_F(Motion, LoopTweenWithAWrongFieldFaultsNamingObjectAndField) {
    struct Case {
        const char *kind, *ease, *loop, *fault;
    } cases[] = {
        {"spin", "linear", "loop", "LoopTween on \"box\": field \"kind\""},
        {"move", "linear", "none", "LoopTween on \"box\": field \"looptype\""},
        {"move", "easeOutWobble", "loop", "\"easetype\" has no curve named \"easeOutWobble\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        SetUp();
        // Counted after SetUp because the same harness serves every case. Exactly one more fault
        // after a whole second also shows that the component reports once, not on every frame.
        size_t before = h.faults().size();
        auto& t = make("box").add<game::LoopTween>();
        t.kind = c.kind;
        t.easetype = c.ease;
        t.looptype = c.loop;
        h.stepSeconds(1);
        EXPECT_EQ(w.find("box").position(), (Vec3{0, 0, 0}));
        ASSERT_EQ(h.faults().size(), before + 1);
        EXPECT_THAT(h.faults().back(), ::testing::HasSubstr(c.fault));
    }
}

// The one tween a scene file writes is a LoopTween, whose keys are the
// notation's words: a misspelt key is refused when the file is read, with
// the file and the line, not passed over as a request would pass it.
TEST(LoopTweenInASceneFile, AMisspeltKeyIsRefusedWithTheFileAndTheLine) {
    testsupport::ScratchFolder dir;
    // The object's text starts right after the opening parenthesis, so the misspelt key lands on
    // the fourth line of the written file, the number the message must carry. Reflowing this
    // literal changes that number.
    auto file = dir.write("02-spin.json", R"({ "buildIndex": 2, "objects": [
  { "name": "box", "behaviours": [
      { "class": "LoopTween", "kind": "rotate", "by": [0, 0, 180],
        "tiem": 1.5 } ] }
] })");
    eng::TypeRegistry types;
    game::registerGameClasses(types);
    // Stays empty if loading succeeds, which makes the match below fail; an exception of another
    // type escapes and fails the test as well.
    std::string refused;
    try {
        eng::SceneFile::load(file, types);
    } catch (const eng::SceneError& e) {
        refused = e.what();
    }
    EXPECT_THAT(refused, ::testing::HasSubstr(":4: object \"box\", behaviour LoopTween: unknown field \"tiem\" "
                                              "(did you mean \"time\"?)"));
}

TEST_F(Motion, ScrollScriptDriftsAlongItsOwnAxes) {
    eng::Object& cloud = make("cloud");
    cloud.add<game::ScrollScript>();
    eng::Object& turned = make("turned", 90);
    auto& s = turned.add<game::ScrollScript>();
    // Speed and direction combine per axis to (0, 2) a second in the object's own frame. The
    // object is turned by 90 degrees, so one second moves it to (-2, 0) in the world.
    s.speed = {0, 2};
    s.direction = {1, 1};
    h.stepSeconds(1);
    EXPECT_NEAR(cloud.position().x, -3, 1e-3);
    EXPECT_NEAR(turned.position().x, -2, 1e-3) << "its own y axis points along world -x";
    EXPECT_NEAR(turned.position().y, 0, 1e-3);
}

TEST_F(Motion, BgScrolllingScrollsTheSharedTextureAndPutsItBack) {
    auto frame = [&](const std::string& name, const std::string& f) -> eng::Sprite& {
        auto& s = *addSprite(w, name, {0, 0, 0}).get<eng::Sprite>();
        s.frame = f;
        // A starting offset other than zero makes it visible both that scrolling overwrites the
        // offset and that disabling restores it.
        s.textureOffset = {0.1f, 0.3f};
        return s;
    };
    eng::Sprite& own = frame("bg", "menu/sky");
    eng::Sprite& twin = frame("bg2", "menu/sky");
    eng::Sprite& other = frame("hill", "menu/hill");
    auto& scroller = w.find("bg").add<game::bgScrollling>();
    scroller.speed = 0.5f;
    h.stepSeconds(0.5);
    // The offset is speed times time, 0.5 * 0.5 = 0.25, and is not added to the 0.1 set above.
    EXPECT_NEAR(own.textureOffset.x, 0.25f, 1e-4);
    EXPECT_EQ(own.textureOffset.y, 0);
    EXPECT_EQ(twin.textureOffset, own.textureOffset) << "the texture is shared";
    EXPECT_EQ(other.textureOffset, (Vec2{0.1f, 0.3f}));
    EXPECT_EQ(h.logLines().back(), "X1 :0.25");
    EXPECT_EQ(w.find("collision").get<eng::ParticleSystem>()->order, 50);
    EXPECT_THAT(h.eventsOf(eng::EventType::Particles).size(), 2u);
    h.stepSeconds(1.5);
    // After 2 s in all the product is 0.5 * 2 = 1, a full texture width, which wraps to 0.
    EXPECT_NEAR(own.textureOffset.x, 0, 1e-4);
    // No step follows, so the offsets must be restored during the call itself, for every sprite
    // showing that frame.
    scroller.setEnabled(false);
    EXPECT_EQ(own.textureOffset, (Vec2{0.1f, 0.3f}));
    EXPECT_EQ(twin.textureOffset, (Vec2{0.1f, 0.3f}));
}

// Scrollers follow the time since the start of play, so each case is a new game.
TEST(DoneBGScroller, WrapsEveryTileAndStaysPutWithoutOne) {
    struct Case {
        float speed, tile;
        double after;
        float expectedX;
    } cases[] = {{2, 3, 1, -1}, {2, 3, 2, 0}, {2, 0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", tile " << c.tile << ", after " << c.after);
        eng::Harness h;
        h.load([&](eng::World& w) {
            eng::Object& bg = w.create("backdrop");
            bg.setPosition({1, 0.5f, 2});
            auto& s = bg.add<game::Done_BGScroller>();
            s.scrollSpeed = c.speed;
            // Whatever its name suggests, this length wraps the movement along x.
            s.tileSizeZ = c.tile;
        });
        h.stepSeconds(c.after);
        eng::Object& bg = h.world().find("backdrop");
        EXPECT_NEAR(bg.position().x, c.expectedX, 1e-3);
        EXPECT_EQ(bg.position().y, 0.5f);
    }
}

}  // namespace
