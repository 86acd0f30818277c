// Level 4 played as a player plays it: the tanker backs in, one tap on its
// tap waters the site, "next" asks for level 5.

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/level4/Level4Play.h"

namespace level4test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What is heard and what bursts, in order, and how long after the tap.
struct Cue {
    std::string what;  // "sound click", "particles pani"
    double after;      // seconds after the tap's step
};

std::vector<Cue> cuesSince(const gametest::GameHarness& h, double t0) {
    std::vector<Cue> r;
    for (const auto& e : h.events()) {
        if (e.t < t0 - 1e-9) continue;
        if ((e.type == eng::EventType::Sound || e.type == eng::EventType::Particles) && e.action == "play")
            r.push_back({eng::eventName(e.type) + (" " + e.object), e.t - t0});
    }
    return r;
}

TEST_F(Level4, OneTapWatersTheSiteAndNextLoadsLevel5) {
    const auto record = recordOf(gm());
    arrive();
    double tapped = tapTheTap();
    ASSERT_TRUE(runUntilNextComes()) << "the watering runs to its end by itself";
    h.stepSeconds(1.1);  // "next" has dropped in
    EXPECT_THAT(h.faults(), IsEmpty());
    EXPECT_THAT(h.eventsOf(eng::EventType::Load), IsEmpty()) << "nothing loads before \"next\" is tapped";

    h.tap("next");
    ASSERT_TRUE(runUntilLoad());
    // The timeline from the tap: the jet twice, the chime with the stars as
    // the water starts to spread, the fanfare with the confetti as "next" comes.
    const std::vector<Cue> expected = {
        {"sound click", 0},        {"sound watersound", 0}, {"particles pani", 0},
        {"sound watersound", 0.5}, {"particles pani", 0.5}, {"sound tasksound", 3},
        {"particles prtt", 3},     {"sound gsound", 6},     {"particles pr1", 6},
    };
    auto heard = cuesSince(h, tapped);
    ASSERT_EQ(heard.size(), expected.size() + 1);  // and the click of "next"
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(heard[i].what, expected[i].what) << i;
        EXPECT_NEAR(heard[i].after, expected[i].after, kFrame + 1e-6) << heard[i].what;
    }
    EXPECT_EQ(heard.back().what, "sound click");

    auto level = untilLoad();
    EXPECT_EQ(gametest::callsIn(level), Lines({"scene4.stop", "scene4.w1", "scene4.play"}))
        << "the watering's steps follow each other directly, not by name";
    EXPECT_THAT(gametest::logIn(level), IsEmpty());
    ASSERT_EQ(h.eventsOf(eng::EventType::Load).size(), 1u);
    EXPECT_EQ(h.eventsOf(eng::EventType::Load)[0].index, 5);
    EXPECT_EQ(recordOf(gm()), record) << "the level sets no flag and counts nothing";
    EXPECT_THAT(h.eventsOf(eng::EventType::Ad), IsEmpty()) << "and shows no advertisement";
}

// The tanker backs in over 1 s on tyres turning clockwise at 360 degrees a
// second; they stand still once it stops, and the tap pulses under the arrow.
TEST_F(Level4, TheTankerBacksInOnSpinningTyresAndStops) {
    EXPECT_EQ(alpha("Arrow"), 0);
    for (const char* tyre : {"tyre1", "tyre2"}) {
        float z0 = angle(tyre);
        h.step();
        EXPECT_NEAR(turn(z0, angle(tyre)), -6.0f, 0.05f) << tyre;
    }
    h.stepSeconds(0.5 - now());
    expectAt("tanker", (-9.9f + kStopX) / 2, kStopY, 0.12f);  // half-way, linear

    double stopped = runToNextCall("stop", 2);
    EXPECT_NEAR(stopped, 1.0, 2 * kFrame);
    expectAt("tanker", kStopX, kStopY, 1e-4);
    expectAt("w1", -1.58f, -0.96f, 1e-3);
    const float rest1 = angle("tyre1"), rest2 = angle("tyre2");
    h.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(angle("tyre1"), rest1);
    EXPECT_FLOAT_EQ(angle("tyre2"), rest2);
    EXPECT_THAT(tweenEvents("tyre1", "rotate"), ElementsAre("start", "pause"));
    EXPECT_THAT(tweenEvents("tyre2", "rotate"), ElementsAre("start", "pause"));

    EXPECT_EQ(alpha("Arrow"), 1);
    EXPECT_THAT(tweenEvents("w1", "scale"), ElementsAre("start"));
    float widest = 0;
    runUntil(
        [&] {
            widest = std::max(widest, scale("w1"));
            return false;
        },
        1);
    EXPECT_GT(widest, 1.14f) << "the tap's pulse is wider than a button's";
    EXPECT_THAT(h.played(), IsEmpty()) << "the tanker drives in without a cue";
}

// The tap turns clockwise at 360 degrees a second, half a turn at a time
// (the speed, not the 0.3 s the request also carries), its pulse frozen, the
// arrow gone and its button off; a second tap does nothing.
TEST_F(Level4, TheTapTurnsOnceTappedAndASecondTapDoesNothing) {
    arrive();
    tapTheTap();
    EXPECT_FALSE(buttonOn("w1"));
    EXPECT_EQ(alpha("Arrow"), 0);
    EXPECT_THAT(tweenEvents("w1", "scale"), ElementsAre("start", "pause"));
    const float frozen = scale("w1");

    float z0 = angle("w1");
    h.step();
    EXPECT_NEAR(turn(z0, angle("w1")), -6.0f, 0.05f);

    // Between the second spray (0.5 s) and the chime (3 s) nothing else is due.
    const double tapped = timeOfCall("w1");
    h.stepSeconds(tapped + 0.7 - now());
    const size_t before = h.events().size();
    tapAndSettle("w1");
    h.stepSeconds(tapped + 2.9 - now());
    std::vector<eng::Event> later(h.events().begin() + static_cast<long>(before), h.events().end());
    EXPECT_THAT(gametest::callsIn(later), IsEmpty()) << "the second tap calls nothing";
    EXPECT_THAT(gametest::playedIn(later), ElementsAre("tock"))
        << "no click, no spray: the resting tap says \"not yet\"";

    std::vector<double> legs;
    for (const auto& e : h.eventsOf(eng::EventType::Tween))
        if (e.object == "w1" && e.name == "rotate" && e.action == "complete") legs.push_back(e.t);
    ASSERT_GE(legs.size(), 5u);
    EXPECT_NEAR(legs[0] - tapped, 0.5, kFrame + 1e-6);
    for (size_t i = 1; i < legs.size(); ++i) EXPECT_NEAR(legs[i] - legs[i - 1], 0.5, kFrame + 1e-6) << i;
    EXPECT_FLOAT_EQ(scale("w1"), frozen);
    EXPECT_EQ(alpha("Arrow"), 0);
}

// The tap is live from the load: a tap while the tanker still drives starts
// the watering at once; the arrival still stops the tyres, pulses the tap
// and shows the arrow, which then stays for the rest of the level.
TEST_F(Level4, ATapDuringTheApproachWatersAtOnceAndTheArrivalStillComes) {
    h.stepSeconds(0.6 - now());
    ASSERT_LT(pos("tanker").x, kStopX - 0.5f) << "the tanker is still on its way";
    double tapped = tapTheTap();
    ASSERT_LT(tapped, 1.0);
    EXPECT_THAT(h.played(), ElementsAre("click", "watersound"));
    EXPECT_THAT(particlesPlayed(), ElementsAre("pani"));

    runToNextCall("stop", 1);
    expectAt("tanker", kStopX, kStopY, 1e-4);
    EXPECT_THAT(tweenEvents("tyre1", "rotate"), ElementsAre("start", "pause"));
    EXPECT_THAT(tweenEvents("w1", "scale"), ElementsAre("start")) << "the pulse comes after the tap's pause";
    EXPECT_THAT(tweenEvents("w1", "rotate"), ElementsAre("start")) << "and the tap turns on";
    EXPECT_FALSE(buttonOn("w1"));

    ASSERT_TRUE(runUntilNextComes());
    EXPECT_NEAR(timeOfCall("stop"), 1.0, 2 * kFrame);
    auto gs = h.eventsOf(eng::EventType::Sound);
    auto fanfare = std::find_if(gs.begin(), gs.end(), [](const auto& e) { return e.object == "gsound"; });
    ASSERT_NE(fanfare, gs.end());
    EXPECT_NEAR(fanfare->t - tapped, 6.0, kFrame + 1e-6) << "the timeline runs from the tap, not the arrival";
    EXPECT_EQ(alpha("Arrow"), 1) << "the arrow shown on arrival stays";
    EXPECT_EQ(callsOf("w1"), 1);
    EXPECT_THAT(h.faults(), IsEmpty());
}

// The water spreads from a spot to full size over 3 s on the tween service's
// default curve, fast at first (ease-out exponential), then "next" drops in.
TEST_F(Level4, TheWaterSpreadsToFullSizeAndNextDropsIn) {
    arrive();
    double tapped = tapTheTap();
    EXPECT_FLOAT_EQ(scale("wlayer"), 0.01f);
    h.stepSeconds(tapped + 3 - now());
    EXPECT_LT(scale("wlayer"), 0.1f) << "not before the chime";
    h.stepSeconds(1.5);
    // Half-way on ease-out exponential: 1 - 2^-5 of the way.
    EXPECT_NEAR(scale("wlayer"), 0.01f + 0.99f * 0.96875f, 0.02f);
    EXPECT_NEAR(obj("wlayer").localScale().y, scale("wlayer"), 1e-6);
    h.stepSeconds(1.6);
    EXPECT_FLOAT_EQ(scale("wlayer"), 1);
    EXPECT_FLOAT_EQ(obj("wlayer").localScale().y, 1);

    h.stepSeconds(1.0);
    expectAt("next", 3.86f, -1.96f, 1e-3);
    EXPECT_THAT(tweenEvents("next", "scale"), ElementsAre("start")) << "\"next\" pulses";
    EXPECT_TRUE(buttonOn("next"));
}

// Level 3's "next" brings the tanker in: the level plays on from the one
// before it as well as from its own start.
TEST(Level4FromLevel3, Level3sNextLoadsTheTankerLevel) {
    gametest::GameHarness h;
    h.launch(3);
    struct Tap {
        double at;
        const char* button;
    };
    for (Tap t : {Tap{1.5, "btn1"}, Tap{8.2, "btn1"}, Tap{15, "btn2"}, Tap{19, "next"}}) {
        h.stepSeconds(t.at - h.world().time().time);
        h.tap(t.button);
    }
    h.stepSeconds(0.5);
    ASSERT_EQ(h.world().sceneIndex(), 4);
    h.stepSeconds(1.2);
    EXPECT_NEAR(h.world().find("tanker").position().x, kStopX, 1e-4);
    EXPECT_THAT(h.faults(), IsEmpty());
}

}  // namespace
}  // namespace level4test
