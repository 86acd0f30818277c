/*
 * Drives the hint arrows, the button, blink and ready effects and the slide through a headless
 * game, advancing simulated time and comparing the sprite's place, scale, angle or alpha with
 * numbers worked out beforehand. The fixture loads a scene holding an arrow handler and a
 * half-transparent sprite, then steps once so that the tests begin with a scene already running.
 * Tests add an effect to an object or call the handler, step to a chosen moment and read the
 * object back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/tween/TweenService.h"
#include "game/interaction/BlinkEffects.h"
#include "game/interaction/ButtonEffects.h"
#include "game/interaction/HintArrowEffects.h"
#include "game/interaction/OutlineHandler.h"
#include "game/interaction/SlideEffect.h"
#include "tests/interaction/Scene.h"

using namespace itest;

namespace {

// A level handler with no pieces: only its arrow operations are used.
class Hints : public game::OutlineHandler<Hints> {
public:
    static constexpr const char* className = "Hints";
    static constexpr game::DragTable table{"levelscript", {}};
};

struct Effects : ::testing::Test {
    eng::Harness h;
    // Bound while the fixture is constructed, so it must stay declared after h. Tests keep using
    // it after SetUp loads again, which relies on the harness keeping the same World object.
    eng::World& w = h.world();
    void SetUp() override {
        h.load([](eng::World& w) {
            addCommon(w);
            addSprite(w, "holder", {0, 0, 0}).add<Hints>();
            addSprite(w, "thing", {0, 0, 0}, 0, 0.5f);
        });
        h.step();
    }
    eng::Object& thing() { return w.find("thing"); }
    Hints& hints() { return *w.find("holder").get<Hints>(); }
};

// One bob is 0.2 down in 0.5 s and 0.2 back in the next 0.5 s. The second call comes at 0.75 s,
// halfway through the return, and the arrow is at its lowest 0.5 s later, so moving it must
// restart the bob about the new spot.
TEST_F(Effects, ADownArrowBobsTowardItsTargetAndMovesWithoutASecondTween) {
    eng::Object& arrow = w.find("Arrow");
    hints().downArrow(1, 2);
    EXPECT_EQ(alphaOf(w, "Arrow"), 1.0f);
    h.stepSeconds(0.5);
    EXPECT_NEAR(arrow.position().y, 1.8f, 1e-4);
    EXPECT_NEAR(arrow.position().x, 1.0f, 1e-4);
    h.stepSeconds(0.25);
    hints().downArrow(3, 2);
    h.stepSeconds(0.5);
    EXPECT_NEAR(arrow.position().x, 3.0f, 1e-4);
    EXPECT_NEAR(arrow.position().y, 1.8f, 1e-4);
    h.stepSeconds(0.5);
    EXPECT_NEAR(arrow.position().y, 2.0f, 1e-4);
    EXPECT_EQ(eng::tweens(w).count(), 1u);
    int effects = 0;
    // Walks the whole component list because a second effect left behind by the second call would
    // not show in a plain lookup.
    for (const auto& c : arrow.components()) effects += dynamic_cast<game::DownArrowEffect*>(c.get()) != nullptr;
    EXPECT_EQ(effects, 1);
}

TEST_F(Effects, TheRightArrowBobsSidewaysWithTheLeftArrowEffect) {
    hints().rightArrow(3.81f, 1.98f);
    h.stepSeconds(0.5);
    eng::Object& arrow = w.find("Arrowright");
    EXPECT_NE(arrow.get<game::LeftArrowEffect>(), nullptr);
    EXPECT_NEAR(arrow.position().x, 4.01f, 1e-4);
    EXPECT_NEAR(arrow.position().y, 1.98f, 1e-4);
    EXPECT_EQ(alphaOf(w, "Arrow"), 0.0f) << "only the arrow of that kind shows";
}

TEST_F(Effects, ButtonEffectsLoopFromWhereTheObjectRests) {
    thing().add<game::ArrowEffect>();
    h.stepSeconds(0.2);
    EXPECT_NEAR(thing().localScale().x, 0.98f, 1e-4);
    EXPECT_EQ(thing().localScale().y, 1.0f);
    h.stepSeconds(0.2);
    EXPECT_NEAR(thing().localScale().x, 1.0f, 1e-4);

    eng::Object& rocker = w.create("rocker");
    rocker.add<game::ButtonEffect>();
    h.step();
    EXPECT_NEAR(angleDiff(rocker.eulerAngles().z, 5), 0, 0.8f) << "it starts from +5 degrees";
    // The step above already used one frame of the 10/45 s swing, so that frame is taken off. The
    // tolerance of 0.8 degrees covers one frame of turning: 0.75 degrees at 45 degrees a second
    // and 60 frames a second.
    h.stepSeconds(10.0 / 45.0 - h.dt());
    EXPECT_NEAR(angleDiff(rocker.eulerAngles().z, -5), 0, 0.8f);
    h.stepSeconds(10.0 / 45.0);
    EXPECT_NEAR(angleDiff(rocker.eulerAngles().z, 5), 0, 0.8f);

    eng::Object& pulser = w.create("pulser");
    pulser.add<game::ScaleBtnEffect>();
    h.stepSeconds(0.5);
    EXPECT_NEAR(pulser.localScale().x, 1.1f, 1e-4);
}

TEST_F(Effects, BlinkAlternatesInRandomSpellsOfAtMostASecond) {
    thing().add<game::BlinkEffect>();
    h.step();
    // Lengths in frames of each run of unchanged alpha; the 1 counts the frame just stepped. A
    // change must go to 1 - last, so after the hidden start only 0 and 1 can pass.
    std::vector<int> spells{1};
    float last = alphaOf(w, "thing");
    EXPECT_EQ(last, 0.0f) << "it starts hidden";
    for (int f = 0; f < 600; ++f) {
        h.step();
        float a = alphaOf(w, "thing");
        if (a == last) {
            ++spells.back();
        } else {
            EXPECT_EQ(a, 1.0f - last);
            spells.push_back(1);
            last = a;
        }
    }
    spells.pop_back();  // the last one is cut short
    EXPECT_GE(spells.size(), 6u);
    for (int frames : spells) EXPECT_LE(frames, 61);
    EXPECT_NE(*std::min_element(spells.begin(), spells.end()), *std::max_element(spells.begin(), spells.end()));
}

TEST_F(Effects, ReadyKeepsTheSceneColourFirstThenFlashesEveryFifthOfASecond) {
    thing().add<game::ReadyEffect>();
    // Samples fall midway between the changes at 0.2, 0.4, 0.6 and 0.8 s, so a frame of rounding
    // cannot alter the result. The first value is the alpha the fixture gave the sprite.
    const float expected[] = {0.5f, 1, 0, 1, 0};  // at 0.1, 0.3, 0.5, 0.7, 0.9 s
    h.stepSeconds(0.1);
    for (float a : expected) {
        EXPECT_EQ(alphaOf(w, "thing"), a) << "at " << w.time().time << " s";
        h.stepSeconds(0.2);
    }
}

TEST_F(Effects, SlideTurnsAfterHalfASecondAndRemovesItselfAfterItsTime) {
    struct Case {
        float time, speed;
        // Whether the turn ends while the component still exists. In the second case the component
        // goes first, so the done flag stays false although the object still reaches 90 degrees.
        bool turnCompletes;
    } cases[] = {{2, 90, true}, {0.5f, 45, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time " << c.time << ", speed " << c.speed);
        // Each case needs a fresh scene, since the one before leaves the object turned and its
        // slide component removed.
        SetUp();
        auto& fx = thing().add<game::SlideEffect>(90.0f, c.time, c.speed, "z");
        h.step();
        w.scheduler().start(fx, fx.slideEffect(90, c.time, c.speed, "z"));
        EXPECT_FALSE(game::SlideEffect::isSlideEffectDone(w));
        h.stepSeconds(0.45);
        EXPECT_NEAR(angleDiff(thing().eulerAngles().z, 0), 0, 1e-3) << "nothing turns for half a second";
        h.stepSeconds(0.5 + c.time);
        EXPECT_EQ(thing().get<game::SlideEffect>(), nullptr);
        h.stepSeconds(2.5);
        EXPECT_EQ(game::SlideEffect::isSlideEffectDone(w), c.turnCompletes);
        EXPECT_NEAR(angleDiff(thing().eulerAngles().z, 90), 0, 1e-3) << "the turn belongs to the object";
    }
}

TEST_F(Effects, ASlideAboutAnUnknownAxisIsReported) {
    auto& fx = thing().add<game::SlideEffect>();
    // No step follows, so the fault must be raised before start returns, ahead of the routine's
    // first wait.
    w.scheduler().start(fx, fx.slideEffect(90, 1, 90, "w"));
    ASSERT_EQ(h.faults().size(), 1u);
    EXPECT_THAT(h.faults()[0], ::testing::HasSubstr("thing"));
    EXPECT_THAT(h.faults()[0], ::testing::HasSubstr("\"w\""));
    // A rejected slide must not leave the flag reading as if a turn were still under way.
    EXPECT_TRUE(game::SlideEffect::isSlideEffectDone(w));
}

}  // namespace
