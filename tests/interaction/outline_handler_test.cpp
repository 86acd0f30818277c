#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tween/TweenService.h"
#include "game/framework/GameManager.h"
#include "game/interaction/OutlineHandler.h"
#include "tests/interaction/Scene.h"

using namespace itest;
using eng::Vec3;
using game::ArrowKind;
using game::GameManager;
using ::testing::ElementsAre;

namespace {

// clang-format off
constexpr game::PieceRow kPillars[] = {
    {"", "", "pl1", {}, "", &GameManager::p3, {ArrowKind::Down, -2.41f, 1.18f}, game::OnOutline{"prtt1"}, "step10"},
    {"", "", "pl2", {}, "", &GameManager::p4, {ArrowKind::Left, 2.25f, 1.32f}, game::OnOutline{""}, "step12"},
};
// clang-format on

// Declared the way a level declares its handler: a class name and a table.
class TestPillars : public game::OutlineHandler<TestPillars> {
public:
    static constexpr const char* className = "TestPillars";
    static constexpr game::DragTable table{"levelscript", kPillars, {}, 0.5f};
};

constexpr Vec3 kHandOver{0, -2, 0};
constexpr Vec3 kOutline1{-2, 1, 0};
constexpr Vec3 kOutline2{2, 1, 0};

// Pillar 1 handed over: at its hand-over spot with its handler and flag p3.
struct Pillars : ::testing::Test {
    eng::Harness h;
    eng::World& w = h.world();

    void SetUp() override {
        h.load([](eng::World& w) {
            addCommon(w);
            addPiece(w, "pl1", kHandOver).add<TestPillars>();
            addSprite(w, "pl1a", kOutline1, 5, 0);
            addPiece(w, "pl2", {3, -2, 0});
            addSprite(w, "pl2a", kOutline2, 5, 0);
            addParticles(w, "prtt1");
        });
        gm().p3 = true;
        h.step();  // the handler's start-up
    }
    GameManager& gm() { return GameManager::Instance(w); }
    eng::Object& piece() { return w.find("pl1"); }
    TestPillars* handler() { return piece().get<TestPillars>(); }
    // Picks pillar 1 up and moves the finger by `by`; the pointer stays down.
    void pickUpAndMove(eng::Vec2 by) {
        eng::Vec2 at = h.aimAt("pl1");
        h.pressAt(at);
        h.step();
        h.moveTo(at + by);
        h.step();
    }
};

TEST_F(Pillars, PlacedOnlyStrictlyWithinTheToleranceOnBothAxes) {
    const float t = game::kOutlineTolerance;
    struct Case {
        Vec3 at;
        bool placed;
    } cases[] = {
        {{kOutline1.x + 0.39f, kOutline1.y, 0}, true}, {{kOutline1.x - 0.39f, kOutline1.y - 0.39f, 0}, true},
        {{kOutline1.x + t, kOutline1.y, 0}, false},    {{kOutline1.x - t, kOutline1.y, 0}, false},
        {{kOutline1.x, kOutline1.y + t, 0}, false},    {{kOutline1.x, kOutline1.y - t, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "piece at " << c.at.x << ", " << c.at.y);
        SetUp();
        h.clearEvents();
        piece().setPosition(c.at);
        handler()->place_sprites("pl1", "pl1a");
        EXPECT_EQ(!h.calls().empty(), c.placed);
        EXPECT_EQ(alphaOf(w, "pl1a"), c.placed ? 1.0f : 0.0f);
        EXPECT_EQ(gm().p3, !c.placed);
    }
}

TEST_F(Pillars, SnapsInWhileHeldInTheOrderTheScriptsRelyOn) {
    struct AtStep {
        bool handlerGone, flagStillSet;
        float pieceAlpha, outlineAlpha;
        int order;
    } seen{};
    w.find("levelscript").get<levelscript>()->onStep = [&](const std::string&) {
        seen = {handler() == nullptr, gm().p3, alphaOf(w, "pl1"), alphaOf(w, "pl1a"), orderOf(w, "pl1")};
    };
    pickUpAndMove({0, 0});
    EXPECT_EQ(alphaOf(w, "pl1a"), 0.5f) << "the outline shows faintly while the piece is held";
    EXPECT_EQ(alphaOf(w, "Arrow"), 1.0f);
    h.clearEvents();

    Vec3 target = kOutline1 + Vec3{0.39f, -0.2f, 0};
    h.moveTo(h.aimAt("pl1") + (target - piece().position()).xy());
    h.step();  // still held: placed at once

    EXPECT_THAT(cues(h), ElementsAre("particles prtt1 play", "sound tasksound play", "call levelscript.step10"));
    EXPECT_TRUE(seen.handlerGone);
    EXPECT_TRUE(seen.flagStillSet) << "the flag is cleared after the step";
    EXPECT_EQ(seen.pieceAlpha, 0.0f);
    EXPECT_EQ(seen.outlineAlpha, 1.0f);
    EXPECT_EQ(seen.order, 0);
    EXPECT_FALSE(gm().p3);
    EXPECT_EQ(alphaOf(w, "Arrow"), 0.0f);

    // The handler is gone: the rest of the drag and the release change nothing.
    Vec3 placedAt = piece().position();
    h.moveTo({4, -2});
    h.step();
    h.release();
    h.step();
    EXPECT_EQ(piece().position(), placedAt);
    EXPECT_EQ(alphaOf(w, "pl1a"), 1.0f);
    EXPECT_EQ(h.calls().size(), 1u);
}

TEST_F(Pillars, ReleaseElsewhereSendsThePieceBackToPulseSlowly) {
    eng::tweens(w).scale(piece(),
                         {"x", 1.1, "y", 1.1, "time", 0.5, "easetype", "easeOutElastic", "looptype", "pingPong"});
    h.stepSeconds(0.2);
    w.setCursorVisible(false);
    pickUpAndMove({1.5f, 0.5f});
    const float frozen = piece().localScale().x;
    h.stepSeconds(0.3);
    EXPECT_EQ(piece().localScale().x, frozen) << "picking the piece up freezes its pulse";
    EXPECT_EQ(orderOf(w, "pl1"), 200);
    EXPECT_NEAR(w.find("Arrow").position().x, -2.41f, 1e-4);
    EXPECT_THAT(h.played(), ElementsAre("click"));

    h.release();
    h.step();
    EXPECT_EQ(piece().position(), kHandOver);
    EXPECT_EQ(orderOf(w, "pl1"), 5);
    EXPECT_EQ(alphaOf(w, "pl1a"), 0.0f);
    EXPECT_EQ(alphaOf(w, "Arrow"), 0.0f);
    EXPECT_TRUE(w.cursorVisible());
    EXPECT_TRUE(gm().p3);
    // The slow pulse: 1.1 s out to 1.1, 1.1 s back to the frozen scale.
    h.stepSeconds(1.1 - h.dt());
    EXPECT_NEAR(piece().localScale().x, 1.1f, 1e-5);
    h.stepSeconds(1.1);
    EXPECT_NEAR(piece().localScale().x, frozen, 1e-5);
}

TEST_F(Pillars, APieceIsNeverPlacedWhileItsFlagIsClear) {
    gm().p3 = false;
    pickUpAndMove((kOutline1 - kHandOver).xy());
    EXPECT_NEAR(piece().position().x, kOutline1.x, 1e-4) << "it still follows the finger";
    EXPECT_EQ(alphaOf(w, "Arrow"), 0.0f) << "no hint without the flag";
    h.release();
    h.step();
    EXPECT_TRUE(h.calls().empty());
    EXPECT_EQ(piece().position(), kHandOver);
    EXPECT_NE(handler(), nullptr);
}

// Which row places a piece follows the flag that is set, not the piece's name;
// a piece in no row is raised, shows no hint and makes no sound.
TEST_F(Pillars, PlacementFollowsTheFlagThatIsSet) {
    w.find("pl2").setName("stray");
    w.find("pl2a").setName("straya");
    w.find("stray").add<TestPillars>();
    h.step();
    h.clearEvents();
    eng::Vec2 at = h.aimAt("stray");
    h.pressAt(at);
    h.step();
    EXPECT_EQ(orderOf(w, "stray"), 400);
    EXPECT_EQ(alphaOf(w, "Arrow"), 0.0f);
    EXPECT_TRUE(h.played().empty());
    h.moveTo(at + (kOutline2 - w.find("stray").position()).xy());
    h.step();
    EXPECT_THAT(h.calls(), ElementsAre("levelscript.step10"));
    EXPECT_FALSE(gm().p3);
}

constexpr game::PieceRow kBroken[] = {
    {"", "", "pl2", {}, "", &GameManager::p4, {ArrowKind::Down, 0, 0}, game::OnOutline{""}, "nosuchstep"},
};
struct Broken : game::OutlineHandler<Broken> {
    static constexpr const char* className = "Broken";
    static constexpr game::DragTable table{"levelscript", kBroken};
};

// A scene whose script lacks the step is reported; the piece is placed all
// the same and its flag cleared, so no flag is left set for a later level.
TEST_F(Pillars, AMissingStepIsReportedAndThePlacementCompletes) {
    w.find("pl2").add<Broken>();
    gm().p4 = true;
    h.step();
    h.drag("pl2", kOutline2.xy());
    ASSERT_EQ(h.faults().size(), 1u);
    EXPECT_THAT(h.faults()[0], ::testing::HasSubstr("pl2.levelscript.nosuchstep"));
    EXPECT_THAT(h.faults()[0], ::testing::HasSubstr("Broken"));
    EXPECT_EQ(alphaOf(w, "pl2a"), 1.0f);
    EXPECT_FALSE(gm().p4);
}

}  // namespace
