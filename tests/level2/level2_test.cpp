// Level 2 played as a player plays it: the truck and the crane arrive, three
// taps on the dig button load the truck, the drive button sends it off and
// "next" asks for level 3.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/Animator.h"
#include "engine/graphics/Sprite.h"
#include "game/framework/GameManager.h"
#include "game/framework/SprelButton.h"
#include "tests/support/LevelTest.h"

namespace {

constexpr float kNear = 0.03f;  // world units: a frame's travel of the fastest motion here

class Level2 : public gametest::LevelTest {
protected:
    Level2() : LevelTest(2, Begin::AfterStartUp) {}

    int counter() { return gm().counter; }
    void expectAt(const std::string& name, float x, float y, float near = kNear) {
        LevelTest::expectAt(name, x, y, near);
    }

    // The truck, the crane and the bar in place, "btn1" pulsing.
    void arrive() {
        runToNextCall("bar");
        h.stepSeconds(2.1);
    }
    // One whole load from the tap to the bucket's return.
    void dig() {
        tapUntilCalled("btn1", "hit");
        runToNextCall("step33");
    }
    // Three loads; the crane has gone and "btn2" pulses.
    void loadTheTruck() {
        arrive();
        for (int i = 0; i < 3; ++i) dig();
        runToNextCall("step4");
    }
};

TEST_F(Level2, TruckRollsInThenCraneDrivesUpThenBarSlidesIn) {
    EXPECT_EQ(counter(), 0);
    EXPECT_FALSE(buttonOn("btn2"));
    EXPECT_TRUE(buttonOn("btn1"));  // not disabled: an early tap digs at once

    h.stepSeconds(1);  // the wheel turns clockwise at 180 degrees a second while the truck rolls
    EXPECT_NEAR(angle("ttyre"), 180, 7);
    EXPECT_NEAR(angle("ftyre"), angle("ttyre"), 3.1f) << "the front wheel rolls with it (a frame behind)";
    double truckStopped = runToNextCall("crane");
    EXPECT_NEAR(truckStopped, 2.5, 0.05);
    expectAt("truck", -3.6f, -1.9f);
    EXPECT_EQ(h.played(), std::vector<std::string>{"trucksound"});

    float rolled = angle("ttyre");  // stands still while the truck waits
    h.stepSeconds(2.5);
    EXPECT_FLOAT_EQ(angle("ttyre"), rolled);
    expectAt("crane", (14 + 1.99f) / 2, -0.03f);  // half-way, linear, from beyond the widest view

    double craneStopped = runToNextCall("bar");
    EXPECT_NEAR(craneStopped - truckStopped, 5, 0.05);
    expectAt("crane", 1.99f, -0.029f);
    EXPECT_EQ(gametest::count(soundsStopped(), "trucksound"), 1);

    h.stepSeconds(0.25);
    EXPECT_GT(obj("btn1").localScale().x, 1.02f);  // pulsing from the moment the bar starts
    h.stepSeconds(0.75);
    expectAt("bar", (8.5f + 4.1f) / 2, 0.97f);
    h.stepSeconds(1.1);
    expectAt("bar", 4.1f, 0.97f);
    EXPECT_FALSE(buttonOn("btn2"));
    EXPECT_EQ(h.calls(), (std::vector<std::string>{"scene2.crane", "scene2.bar"}));
    EXPECT_TRUE(h.logLines().empty()) << h.logLines().front();
}

// Each tap digs the next piece, tips it over the truck's bed, drops it in and
// swings the bucket back; one row per load.
TEST_F(Level2, EachTapLoadsTheNextMudPieceIntoTheTruck) {
    struct Load {
        std::string piece;
        std::vector<std::string> others;
        bool digAgain;  // "btn1" is on again once the bucket is back
    };
    const std::vector<Load> loads = {
        {"mud1", {"mud2", "mud3"}, true}, {"mud2", {"mud1", "mud3"}, true}, {"mud3", {"mud1", "mud2"}, false}};
    arrive();
    for (size_t i = 0; i < loads.size(); ++i) {
        const Load& l = loads[i];
        SCOPED_TRACE("load " + std::to_string(i + 1) + ": " + l.piece);
        h.clearEvents();

        double tapped = tapUntilCalled("btn1", "hit");
        EXPECT_EQ(h.played(), std::vector<std::string>{"click"});
        EXPECT_FALSE(buttonOn("btn1"));
        EXPECT_EQ(obj(l.piece).parent(), &obj("bucket"));
        EXPECT_EQ(alpha("b1"), 1);
        EXPECT_EQ(alpha("bucket"), 0);
        EXPECT_EQ(alpha("liver2"), 0);
        EXPECT_TRUE(obj("b1").get<eng::Animator>()->isPlaying());

        h.tap("btn1");  // a second tap while digging moves nothing on: the resting button says "not yet"
        h.stepSeconds(0.4);
        EXPECT_EQ(callsOf("hit"), 1);
        EXPECT_EQ(h.played(), (std::vector<std::string>{"click", "tock"}));

        // The bucket reappears full after the 3 s wait, and only the current piece stays in it.
        double shown = timeWhen([&] { return alpha("bucket") == 1; }, 4);
        EXPECT_NEAR(shown - tapped, 3, 0.05);
        EXPECT_EQ(alpha("b1"), 0);
        EXPECT_EQ(alpha("liver2"), 1);
        EXPECT_EQ(alpha(l.piece), 1);
        for (const auto& other : l.others) EXPECT_EQ(alpha(other), 0) << other;

        // Tipped by 90 degrees at 100 degrees a second: the mouth faces down over the bed.
        double tipped = runToNextCall("step2", 2);
        EXPECT_NEAR(tipped - shown, 0.9, 0.05);
        EXPECT_NEAR(angle("bucket"), 270, 2);
        EXPECT_EQ(obj(l.piece).parent(), &obj("truck"));
        expectAt(l.piece, -3.81f, 0.0f, 0.05f);  // where the tipped bucket's mouth holds it

        double landed = runToNextCall("step3", 2);
        EXPECT_NEAR(landed - tipped, 1, 0.05);
        expectAt(l.piece, -4.24f, -1.72f);
        EXPECT_EQ(alpha(l.piece), 0);
        EXPECT_EQ(gametest::count(particlesPlayed(), "prtt"), 1);
        EXPECT_EQ(h.played(), (std::vector<std::string>{"click", "tock", "tasksound"}));

        double back = runToNextCall("step33", 2);
        EXPECT_NEAR(back - landed, 0.9, 0.05);
        float z = angle("bucket");
        EXPECT_LT(std::min(z, 360 - z), 0.5f);
        EXPECT_EQ(counter(), static_cast<int>(i + 1));
        EXPECT_EQ(buttonOn("btn1"), l.digAgain);
        EXPECT_EQ(h.calls(), (std::vector<std::string>{"scene2.hit", "scene2.step2", "scene2.step3", "scene2.step33"}));
    }
    // The loads ride away with the truck, hidden.
    for (const char* piece : {"mud1", "mud2", "mud3"}) {
        EXPECT_EQ(obj(piece).parent(), &obj("truck")) << piece;
        EXPECT_EQ(alpha(piece), 0) << piece;
    }
}

TEST_F(Level2, DiggingClipShowsTheStickDiggingForThreeSeconds) {
    const auto& clips = obj("b1").get<eng::Animator>()->clips;
    ASSERT_FALSE(clips.empty());
    const eng::AnimationClip& dig = clips.front();
    EXPECT_NEAR(dig.frames.size() / dig.fps, 3, 0.2);
    EXPECT_FALSE(dig.loop);

    arrive();
    tapUntilCalled("btn1", "hit");
    eng::Sprite& sprite = *obj("b1").get<eng::Sprite>();
    EXPECT_EQ(sprite.frame, "level2/b1_1");  // the same picture as the still arm and the empty bucket
    h.stepSeconds(1.5);
    EXPECT_NE(sprite.frame, "level2/b1_1");
    EXPECT_NE(sprite.frame, "level2/b1_12");
    h.stepSeconds(1.35);
    EXPECT_EQ(sprite.frame, "level2/b1_12");  // the full bucket, just before the still pictures return
    EXPECT_EQ(alpha("b1"), 1);
}

// "btn1" is live from the start: a tap as soon as it comes into view, while
// the bar still slides in, digs at once.
TEST_F(Level2, EarlyTapDigsWhileTheBarStillSlidesIn) {
    runToNextCall("bar");
    h.stepSeconds(1.5);
    tapUntilCalled("btn1", "hit");
    EXPECT_GT(obj("bar").position().x, 4.1f + kNear);
    runToNextCall("step33");
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(obj("mud1").parent(), &obj("truck"));
    EXPECT_TRUE(buttonOn("btn1"));
}

TEST_F(Level2, ThirdLoadSendsTheCraneAwayAndHandsOverToTheDriveButton) {
    arrive();
    for (int i = 0; i < 3; ++i) dig();
    double lastLoad = now();
    EXPECT_FALSE(buttonOn("btn1"));  // on and off again within the third step33
    EXPECT_FALSE(buttonOn("btn2"));
    h.tap("btn2");  // too early: the crane is still leaving
    h.tap("btn1");  // no fourth load
    h.stepSeconds(0.4);
    EXPECT_EQ(callsOf("out1"), 0);
    EXPECT_EQ(callsOf("hit"), 3);

    double gone = runToNextCall("step4", 3);
    EXPECT_NEAR(gone - lastLoad, 2, 0.05);
    expectAt("crane", 13.99f, -0.029f);
    EXPECT_TRUE(buttonOn("btn2"));
    h.stepSeconds(0.25);
    EXPECT_GT(obj("btn2").localScale().x, 1.02f);  // pulsing
    EXPECT_EQ(counter(), 3);
}

TEST_F(Level2, DriveButtonSendsTheTruckOffAndNextLoadsLevelThree) {
    loadTheTruck();
    h.clearEvents();

    double out = tapUntilCalled("btn2", "out1");
    EXPECT_EQ(h.played(), (std::vector<std::string>{"click", "nicesound"}));
    EXPECT_FALSE(buttonOn("btn2"));
    float z0 = angle("ttyre");
    h.stepSeconds(0.5);  // the wheel now turns the other way, counter-clockwise
    float turned = angle("ttyre") - z0;
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 90, 4);
    h.tap("btn2");  // one-shot
    h.stepSeconds(0.4);
    EXPECT_EQ(callsOf("out1"), 1);

    double truckGone = runToNextCall("next11", 3);
    EXPECT_NEAR(truckGone - out, 2, 0.05);
    expectAt("truck", -9, -1.94f);  // beyond the widest view
    float parked = angle("ttyre");
    h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(angle("ttyre"), parked);

    double barGone = runToNextCall("next", 2);
    EXPECT_NEAR(barGone - truckGone, 1, 0.05);
    expectAt("bar", 9.1f, 0.97f);
    EXPECT_EQ(gametest::count(particlesPlayed(), "pr1"), 1);
    EXPECT_EQ(h.played().back(), "tasksound");
    h.stepSeconds(1.05);
    expectAt("next", 3.92f, -1.63f);
    EXPECT_TRUE(h.eventsOf(eng::EventType::Load).empty());
    EXPECT_TRUE(h.faults().empty()) << h.faults().front();
    EXPECT_TRUE(h.logLines().empty()) << h.logLines().front();  // no hand-over lines in this level

    tapUntilCalled("next", "play");
    EXPECT_EQ(h.played().back(), "click");
    ASSERT_EQ(h.eventsOf(eng::EventType::Load).size(), 1u);
    EXPECT_EQ(h.eventsOf(eng::EventType::Load).front().index, 3);
    EXPECT_EQ(h.calls(), (std::vector<std::string>{"scene2.out1", "scene2.next11", "scene2.next", "scene2.play"}));
}

// A second play in the same run (after the finale's replay) digs "mud1" first again.
TEST_F(Level2, ReplayInTheSameRunStartsAgainFromTheFirstPiece) {
    loadTheTruck();
    ASSERT_EQ(counter(), 3);
    h.world().loadScene(2);
    h.step(2);
    EXPECT_EQ(counter(), 0);
    arrive();
    dig();
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(obj("mud1").parent(), &obj("truck"));
    EXPECT_EQ(obj("mud2").parent(), &obj("crane"));
}

}  // namespace
