// Level 6 played as a player plays it: the truck called in, the cement mixed,
// the truck sent away, then "next" asks for level 7.

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "tests/level6/Level6Play.h"

namespace level6test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(Level6, PlayedThroughItMixesTheCementSendsTheTruckAwayAndLoadsLevel7) {
    callTruck();
    mix();
    sendAway();
    h.stepSeconds(1.1);  // "next" has dropped in
    EXPECT_THAT(h.faults(), IsEmpty());
    EXPECT_THAT(h.eventsOf(eng::EventType::Load), IsEmpty()) << "nothing loads before \"next\" is tapped";
    h.tap("next");
    ASSERT_TRUE(runUntilLoad());

    auto level = untilLoad();
    EXPECT_EQ(callsIn(level), Lines({"scene6.btn1", "scene6.step2", "scene6.btn", "scene6.step3", "scene6.step4",
                                     "scene6.btn2", "scene6.next22", "scene6.next", "scene6.play"}));
    EXPECT_EQ(playedIn(level), Lines({"click", "trucksound", "mixsound", "click", "tasksound", "click", "trucksound",
                                      "nicesound", "tasksound", "click"}));
    EXPECT_EQ(soundsStopped(), Lines({"trucksound", "mixsound", "trucksound"}));
    EXPECT_EQ(particlesPlayed(), Lines({"cement", "prtt1", "p1"}));
    EXPECT_THAT(logIn(level), IsEmpty()) << "the level hands no piece over";
    ASSERT_EQ(h.eventsOf(eng::EventType::Load).size(), 1u);
    EXPECT_EQ(h.eventsOf(eng::EventType::Load)[0].index, 7);
    h.step();
    EXPECT_EQ(w.sceneIndex(), 7) << "level 7, the walls and the roof, is running";
    auto p1 = h.eventsOf(eng::EventType::Particles).back();
    EXPECT_EQ(p1.object, "p1");
    EXPECT_NEAR(p1.t, timeOfCall("next"), 1e-6) << "the confetti comes with the \"next\" button";
}

// Where each move takes its object, and how long it takes.
TEST_F(Level6, ThePanelTheTruckAndNextMoveToTheirPlacesInTheirTimes) {
    h.stepSeconds(kPanelIn / 2 - kFrame);
    expectAt("bar", (8.5f + 4.12f) / 2, 0.91f, 0.02f);   // half-way, linear
    expectAt("btn1", (8.5f + 4.12f) / 2, 2.26f, 0.02f);  // the buttons ride on the panel
    h.stepSeconds(kPanelIn / 2 + 0.1);
    expectAt("bar", 4.12f, 0.91f, 1e-4f);

    double called = tapUntilCalled("btn1", "btn1");
    h.stepSeconds(kTruckDrive / 2);
    expectAt("truck", (-9.89f - 3.433f) / 2, -0.41f, 0.03f);
    // The tyres roll with the truck: a frame's travel over the tyre's radius.
    float z0 = angle("tyre1");
    h.step();
    const float roll = (-3.433f + 9.89f) / kTruckDrive * kFrame / 0.38f * 180 / 3.14159265f;
    EXPECT_NEAR(std::fmod(z0 - angle("tyre1") + 360, 360), roll, 0.1f) << "clockwise, backing in to the right";
    EXPECT_FLOAT_EQ(angle("tyre3"), angle("tyre1"));
    EXPECT_NEAR(runToNextCall("step2") - called, kTruckDrive, 0.02);
    expectAt("truck", -3.433f, -0.41f, 1e-4f);
    h.step();  // a tyre follows the truck's move of the frame before
    z0 = angle("tyre1");
    h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(angle("tyre1"), z0) << "the tyres stand while the truck stands";
    EXPECT_EQ(alpha("Arrow"), 1.0f) << "the arrow shows \"btn\" once the truck stands at the form";

    mix();
    called = tapUntilCalled("btn2", "btn2");
    EXPECT_NEAR(runToNextCall("next22") - called, kTruckDrive, 0.02);
    expectAt("truck", -9.89f, -0.41f, 1e-4f);
    EXPECT_NEAR(runToNextCall("next") - timeOfCall("next22"), 1, 0.02) << "the panel's bounce out";
    expectAt("bar", 9.12f, 0.91f, 1e-4f);
    h.stepSeconds(1.05);
    expectAt("next", 4.17f, -0.78f, 1e-4f);
    EXPECT_THAT(tweenEvents("next", "scale"), ElementsAre("start")) << "\"next\" pulses";
    EXPECT_THAT(h.faults(), IsEmpty());
}

// The mixing runs 7 s from the press: the drum, the cement and the mixer at
// once, the layer growing from 1 s to 7 s (fast at first, then settling), and
// at 7 s all three stop together with the stars and the chime.
TEST_F(Level6, TheDrumTurnsAndTheCementFlowsWhileTheLayerGrowsThenAllStopTogether) {
    callTruck();
    h.clearEvents();
    auto& drum = *obj("drum").get<eng::Animator>();
    auto& cement = *obj("cement").get<eng::ParticleSystem>();
    EXPECT_FALSE(drum.isPlaying());
    EXPECT_FALSE(cement.isPlaying());

    double pressed = tapUntilCalled("btn", "btn");
    EXPECT_TRUE(drum.isPlaying());
    EXPECT_TRUE(cement.isPlaying());
    EXPECT_EQ(h.played(), Lines({"mixsound", "click"}));
    EXPECT_EQ(alpha("Arrow"), 0.0f);
    EXPECT_FLOAT_EQ(scale("layer123"), 0.01f) << "the layer waits for the cement to land";

    double grows = runToNextCall("step3");
    EXPECT_NEAR(grows - pressed, kLayerWait, 0.02);
    // Ease-out exponential, the tween service's default: 1 - 2^(-10 f) of the way at fraction f.
    for (double f : {1.0 / 12, 1.0 / 6, 0.5}) {
        h.stepSeconds(grows + f * kLayerGrow - now());
        double progress = 1 - std::pow(2, -10 * (now() - grows) / kLayerGrow);
        EXPECT_NEAR(scale("layer123"), 0.01 + 0.99 * progress, 0.003) << "at " << f << " of the growth";
        EXPECT_NEAR(obj("layer123").localScale().y, 0.01 + 0.99 * progress, 0.003);
        EXPECT_TRUE(drum.isPlaying());
        EXPECT_TRUE(cement.isPlaying());
    }

    double ends = runToNextCall("step4");
    EXPECT_NEAR(ends - pressed, kLayerWait + kLayerGrow, 0.03);
    EXPECT_FLOAT_EQ(scale("layer123"), 1);
    EXPECT_FLOAT_EQ(obj("layer123").localScale().y, 1);
    EXPECT_FALSE(drum.isPlaying());
    std::vector<eng::Event> flow;
    for (const auto& e : h.eventsOf(eng::EventType::Particles))
        if (e.object == "cement") flow.push_back(e);
    ASSERT_EQ(flow.size(), 2u);
    EXPECT_EQ(flow[0].action, "play");
    EXPECT_NEAR(flow[0].t, pressed, 1e-6);
    EXPECT_EQ(flow[1].action, "stop");
    EXPECT_NEAR(flow[1].t, ends, 1e-6) << "the cement stops with the layer";
    for (const auto& e : h.eventsOf(eng::EventType::Sound))
        if (e.object == "mixsound" && e.action == "stop") {
            EXPECT_NEAR(e.t, ends, 1e-6) << "the mixer stops with the layer";
        }
    EXPECT_EQ(gametest::count(soundsStopped(), "mixsound"), 1);
    EXPECT_EQ(particlesPlayed(), Lines({"cement", "prtt1"}));
    EXPECT_EQ(gametest::count(h.played(), "tasksound"), 1);

    h.stepSeconds(1);
    EXPECT_FALSE(cement.isPlaying()) << "the last globs have landed";
    EXPECT_FLOAT_EQ(scale("layer123"), 1) << "the form stays full";
    EXPECT_THAT(h.faults(), IsEmpty());
}

}  // namespace
}  // namespace level6test
