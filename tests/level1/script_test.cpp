// Level 1's script played as a player would: the ball's swings, the three
// hammer stages, the drill and the finish.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/ParticleSystem.h"
#include "game/levels/level1/scene1.h"
#include "tests/level1/Level1Fixture.h"

namespace level1test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Seconds between two of scene1's steps, from the frames they ran in.
#define EXPECT_SECONDS_BETWEEN(from, to, seconds) \
    EXPECT_NEAR((frameOf(to) - frameOf(from)) * h.dt(), seconds, 1.5 * h.dt()) << (from) << " -> " << (to)

TEST_F(Level1, StartUpShowsTheWaitingInterstitialAndLoadsANewOneThenTheBallComesIn) {
    // Counted before the first step, so the loop below reads just the ad calls made from that step
    // on and the exact list need not allow for earlier ones.
    const size_t fromMenu = h.ads().calls().size();
    h.step();
    std::vector<std::string> ads;
    for (size_t i = fromMenu; i < h.ads().calls().size(); ++i) ads.push_back(h.ads().calls()[i].call);
    EXPECT_THAT(ads, ElementsAre("interstitial.show", "interstitial.create", "interstitial.load"));
    EXPECT_TRUE(h.ads().calls().back().childDirected);
    h.stepSeconds(1.1);
    EXPECT_NEAR(pos("ball").x, -3.79f, 1e-4);
    EXPECT_NEAR(pos("ball").y, 3.17f, 1e-4);
    // The ball pulses in width only.
    bool wider = false;
    // The step is in the loop's increment, so the scale is read before each of 30 frames. Height
    // must hold at 1 in every one of them, while width has to pass 1.05 at least once, since the
    // pulse may be near its narrow end in any given frame.
    for (int i = 0; i < 30; ++i, h.step()) {
        EXPECT_FLOAT_EQ(obj("ball").localScale().y, 1);
        wider = wider || obj("ball").localScale().x > 1.05f;
    }
    EXPECT_TRUE(wider);
}

TEST_F(Level1, TappingTheBallSwingsItThreeTimesAtTheHouseThenTheHammerComes) {
    tapBallWhenIn();
    h.tap("ball");  // a second tap while it swings: the button is off
    // The cracks are read at two steps of the same run: 0.15 by a5 and 0.2 by move1, so they must
    // darken in between. Waiting straight for move1 would miss the first value.
    ASSERT_TRUE(runUntilCalled("a5"));
    EXPECT_EQ(alpha("c1"), 0.15f);
    EXPECT_EQ(alpha("c4"), 0.15f);
    ASSERT_TRUE(runUntilCalled("move1"));
    for (const char* c : {"c1", "c2", "c3", "c4"}) EXPECT_EQ(alpha(c), 0.2f) << c;
    ASSERT_TRUE(runUntilCalled("hm"));

    // The lists are exact, which is what checks the second tap: had the button still been live,
    // another "hit" or another "click" would appear here.
    EXPECT_THAT(steps(), ElementsAre("hit", "a1", "a2", "a3", "a4", "a5", "a6", "move1", "hammer", "hm"));
    EXPECT_THAT(h.played(), ElementsAre("click", "hamer", "hamer", "hamer"));
    EXPECT_SECONDS_BETWEEN("hit", "a1", 5.0 / 75);
    EXPECT_SECONDS_BETWEEN("a1", "a2", 20.0 / 75);
    EXPECT_SECONDS_BETWEEN("a6", "move1", 15.0 / 75);
    EXPECT_NEAR(pos("ball").x, -9.88f, 1e-4);
    EXPECT_NEAR(pos("ball").y, 4.32f, 1e-4);
    EXPECT_NEAR(pos("hammer").x, kHammerRest.x, 1e-4);
    EXPECT_NEAR(pos("hammer").y, kHammerRest.y, 1e-4);
    EXPECT_THAT(h.logLines(), ::testing::Contains("hammer1 drag"));
    // The flag and the handler are the two things playUntil looks for before it drops a tool, so
    // both must be there once hm has run.
    EXPECT_TRUE(gm().p1);
    EXPECT_NE(obj("hammer").get<game::DragScene1>(), nullptr);
}

TEST_F(Level1, TheHouseShakesAfterTheFirstBlowAndSettlesWhereItStood) {
    tapBallWhenIn();
    ASSERT_TRUE(runUntilCalled("a2"));
    h.stepSeconds(0.6);
    const eng::Vec3 shaken = pos("house");
    // Either axis will do, as one of them may happen to be at its resting value in the sampled
    // frame.
    EXPECT_TRUE(shaken.x != -0.8f || shaken.y != -1.5f);
    // The house stands at x = -0.8, so adding 0.8 gives the offset of the shake: at most 0.02
    // either way, with 1e-5 left for float rounding.
    EXPECT_LE(std::fabs(shaken.x + 0.8f), 0.02f + 1e-5f);
    h.stepSeconds(1.5);
    EXPECT_NEAR(pos("house").x, -0.8f, 1e-5);
    EXPECT_NEAR(pos("house").y, -1.5f, 1e-5);
}

TEST_F(Level1, ABallTappedWhileComingInSwingsFromWhereItStandsAndLeavesFromThere) {
    // Short enough that the ball is still moving. tapBallWhenIn can't be used here, because it
    // waits 1.2 seconds and the ball would have arrived.
    h.stepSeconds(0.2);
    h.tap("ball");
    ASSERT_TRUE(called("hit"));
    const eng::Vec3 stoppedAt = pos("ball");
    EXPECT_GT(std::fabs(stoppedAt.x + 3.79f), 0.05f) << "still on its way in";
    ASSERT_TRUE(runUntilCalled("a6"));
    // Compared with the place of the tap, not with the usual resting place: the three swings must
    // neither finish the entrance nor shift the ball.
    EXPECT_EQ(pos("ball"), stoppedAt);
    ASSERT_TRUE(runUntilCalled("hammer"));
    EXPECT_NEAR(pos("ball").x, -9.88f, 1e-4);
}

// What tells the hammer stages apart, as the player sees each.
struct HammerStageCase {
    const char* handOver;            // the step that hands the hammer over
    eng::Vec2 drop;                  // where the player drops it
    const char* debugLine;           // logged by the drag handler at the snap
    eng::Vec3 snap;                  // where the hammer is fixed
    // The test reads this list by index: 0 is the step at the snap, 1 and 2 bound the second
    // timing check, 4 is the second strike, 6 the third, 7 the exit and the last one the next
    // hand-over. A step added or removed moves those positions.
    std::vector<std::string> chain;  // the strike steps, the exit, the next hand-over
    const char* crack;               // the crack that the stage shows
    double firstLift;                // seconds of the first lift
    bool pulsesAfter;                // back at rest, the hammer pulses again (after the third it
                                     // leaves paused)
};

// The rows form one continuous play and can't be reordered: the last step of each chain is the
// next row's hand-over, b5 and then b10.
const HammerStageCase kHammerStages[] = {
    {"hm",
     kHammerDrop1,
     "hammer1 debug",
     {-4.318f, -0.0769f, 0},
     {"hammer1", "b1", "bb2", "bb3", "b2", "b3", "b4", "move2", "b5"},
     "c1",
     35.0 / 125,
     true},
    {"b5",
     kHammerDrop2,
     "hammer2 debug",
     {-2.7f, -0.058f, 0},
     {"hammer2", "b6", "bb7", "bb8", "b7", "b8", "b9", "move3", "b10"},
     "c2",
     35.0 / 1255,
     true},
    {"b10",
     kHammerDrop3,
     "hammer3 debug",
     {-1.143f, -0.208f, 0},
     {"hammer3", "b11", "bb12", "bb13", "b12", "b13", "b14", "hammer44", "bomb"},
     "c3",
     35.0 / 125,
     false},
};

TEST_F(Level1, EachHammerStageSnapsStrikesThreeTimesAndShowsItsCrack) {
    tapBallWhenIn();
    for (const auto& s : kHammerStages) {
        SCOPED_TRACE(s.debugLine);
        ASSERT_TRUE(runUntilCalled(s.handOver));
        // Cleared after the hand-over, not before: from the second row on, that step already came
        // at the end of the previous round. From here the record holds this stage alone, as the
        // exact step and sound lists below require.
        h.clearEvents();
        dropHammerAt(s.drop);
        EXPECT_THAT(h.logLines(), ::testing::Contains(s.debugLine));
        // The snap is a local position, so it is not meant to equal the drop spot: the first row
        // drops at x = -3.2 and expects -4.318.
        EXPECT_EQ(obj("hammer").localPosition(), s.snap);
        EXPECT_EQ(order("hammer"), 30);
        EXPECT_EQ(alpha("Arrow"), 0);

        ASSERT_TRUE(runUntilCalled(s.chain[4]));  // the second strike is down
        EXPECT_EQ(alpha(s.crack), 0.3f);
        ASSERT_TRUE(runUntilCalled(s.chain[6]));  // the third
        EXPECT_EQ(alpha(s.crack), 1.0f);
        ASSERT_TRUE(runUntilCalled(s.chain.back()));

        EXPECT_THAT(steps(), ElementsAreArray(s.chain));
        EXPECT_THAT(h.played(), ElementsAre("click", "hamer", "hamer", "hamer"));
        EXPECT_SECONDS_BETWEEN(s.chain[0], s.chain[1], s.firstLift);
        EXPECT_SECONDS_BETWEEN(s.chain[1], s.chain[2], 35.0 / 125);
        EXPECT_LE(frameOf(s.chain[7]) - frameOf(s.chain[6]), 1) << "the last turn is to the angle it has";
        // Two readings four frames apart tell a running pulse from a paused one: the scale differs
        // after the first two stages and is unchanged after the third.
        const eng::Vec3 scale = obj("hammer").localScale();
        h.step(4);
        EXPECT_EQ(obj("hammer").localScale() != scale, s.pulsesAfter);
    }
    // Between stages the hammer rested below the house; after the third it left.
    EXPECT_NEAR(pos("hammer").x, -10.5f, 1e-4);
    EXPECT_NEAR(pos("hammer").y, 0.25f, 1e-4);
}

TEST_F(Level1, EachHandOverLogsItsLineSetsItsOneFlagAndTheDropClearsIt) {
    struct Case {
        const char* handOver;
        const char* line;
        // A pointer to member, so that the loop below can tell the expected flag from the other
        // three by comparing pointers.
        bool game::GameManager::*flag;
    };
    const Case cases[] = {{"hm", "hammer1 drag", &game::GameManager::p1},
                          {"b5", "hammer2 drag", &game::GameManager::p2},
                          {"b10", "hammer3 drag", &game::GameManager::p3},
                          {"bomb1", "drill drag", &game::GameManager::p4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handOver);
        // playUntil also drops the tools of the stages before, which runUntilCalled is not given
        // to do; without those drops the later hand-overs would not be reached.
        playUntil(c.handOver);
        EXPECT_THAT(h.logLines(), ::testing::Contains(c.line));
        // Checking all four also covers the drop before: at b5, p2 must be set and p1 cleared
        // again.
        for (bool game::GameManager::*f :
             {&game::GameManager::p1, &game::GameManager::p2, &game::GameManager::p3, &game::GameManager::p4})
            EXPECT_EQ(gm().*f, f == c.flag);
    }
    // No later row shows p4 being cleared, so the level is played to its finish for that.
    playUntil("play11");
    EXPECT_FALSE(gm().p1 || gm().p2 || gm().p3 || gm().p4);
}

TEST_F(Level1, TheDrillDrillsForThreeSecondsThenLeavesAndNextDropsIn) {
    playUntil("bomb1");
    EXPECT_NEAR(pos("drill").x, 3.88f, 1e-4);
    EXPECT_NEAR(pos("drill").y, -0.73f, 1e-4);
    h.clearEvents();
    h.drag("drill", kDrillDrop, 0.5);
    EXPECT_THAT(h.logLines(), ::testing::Contains("drill debug"));
    EXPECT_EQ(obj("drill").localPosition(), (eng::Vec3{0.56f, -0.88f, 0}));
    // Still the faint value left by the ball's swings; the crack shows fully only at move4, when
    // the drilling ends.
    EXPECT_EQ(alpha("c4"), 0.2f);

    ASSERT_TRUE(runUntilCalled("move4"));
    EXPECT_SECONDS_BETWEEN("drill", "move4", 3.0);
    EXPECT_EQ(alpha("c4"), 1.0f);
    EXPECT_THAT(soundsStopped(), ElementsAre("buffsound"));
    ASSERT_TRUE(runUntilCalled("play11"));
    EXPECT_NEAR(pos("drill").x, 10.5f, 1e-4);
    // The height is the one the drill was fixed at, so it leaves sideways.
    EXPECT_NEAR(pos("drill").y, -0.88f, 1e-4);
    EXPECT_THAT(steps(), ElementsAre("drill", "move4", "play11"));
    EXPECT_THAT(h.played(), ElementsAre("click", "buffsound", "goodsound", "tasksound"));
    EXPECT_THAT(particlesPlayed(), ::testing::Contains("p1"));

    h.stepSeconds(1.05);
    EXPECT_NEAR(pos("next").x, 3.64f, 1e-4);
    EXPECT_NEAR(pos("next").y, -1.53f, 1e-4);
}

TEST_F(Level1, TheWholeLevelLogsEachHandOverAndDropAndNextLoadsLevel2) {
    playUntil("play11");
    // An exact list in order: each tool's hand-over comes before its drop, and a stage played
    // twice or skipped would change it.
    EXPECT_THAT(handOverLines(), ElementsAre("hammer1 drag", "hammer1 debug", "hammer2 drag", "hammer2 debug",
                                             "hammer3 drag", "hammer3 debug", "drill drag", "drill debug"));
    // The message is evaluated only if the check fails, when the list has an element for front()
    // to return.
    EXPECT_TRUE(h.faults().empty()) << h.faults().front();

    // Next needs about a second to drop in, so the tap waits until it has come to rest.
    h.stepSeconds(1.2);
    h.clearEvents();
    h.tap("next");
    h.stepSeconds(0.4);  // the button swells and shrinks back before it sends
    EXPECT_THAT(steps(), ElementsAre("play"));
    EXPECT_THAT(h.played(), ElementsAre("click"));
    // An assertion that stops the test, because the next line indexes the first element.
    ASSERT_EQ(h.eventsOf(eng::EventType::Load).size(), 1u);
    EXPECT_EQ(h.eventsOf(eng::EventType::Load)[0].index, 2);
}

// Nothing in the level calls these; the scene may bind them.
TEST_F(Level1, TheStepsWithoutACallerClearTheHouseToSoilAndFinishAgainLater) {
    h.step();
    // With no caller in the level, the step is reached by its name through a message, which must
    // report success before its effect is checked.
    ASSERT_TRUE(w.sendMessage(obj("scene1"), "crack4"));
    EXPECT_EQ(alpha("c4"), 0.3f);

    ASSERT_TRUE(w.sendMessage(obj("scene1"), "hh"));
    // This includes c4, which crack4 has just shown at 0.3.
    for (const char* o : {"house", "bank", "a", "n", "k", "c1", "c2", "c3", "c4"}) EXPECT_EQ(alpha(o), 0) << o;
    EXPECT_EQ(alpha("soil"), 1);
    EXPECT_EQ(order("soil"), 90);
    EXPECT_EQ(order("jangla"), 100);
    EXPECT_EQ(order("light1"), 110);
    EXPECT_EQ(order("light2"), 110);

    // The two waits bracket the three-second delay: silent at 2.9 seconds, both finish sounds
    // played by 3.1.
    h.stepSeconds(2.9);
    EXPECT_THAT(h.played(), ::testing::Not(::testing::Contains("goodsound")));
    h.stepSeconds(0.2);  // waitforAnimation4(3) calls play11
    EXPECT_THAT(h.played(), ElementsAre("goodsound", "tasksound"));
    EXPECT_THAT(particlesPlayed(), ::testing::Contains("p1"));
}

TEST_F(Level1, TheScreenStaysLandscapeLeft) {
    // One step must be enough to undo the change, so the level has to keep setting the orientation
    // while it runs, not just when it starts.
    w.setOrientation(eng::ScreenOrientation::Portrait);
    h.step();
    EXPECT_EQ(w.orientation(), eng::ScreenOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace level1test
