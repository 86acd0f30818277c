// Level 8's style bars: each button shows one look of its side and hides
// the others; "next" comes only once a look has been chosen on each bar.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/level8/Level8Play.h"

namespace level8test {
namespace {

using game::kLowerBar;
using game::kUpperBar;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The look of its side that each button shows.
struct Choice {
    const char* button;
    const game::StyleBar* bar;
    const char* look;
};

class Style : public Level8 {};

// Presses on one bar, any number, never bring "next"; each shows its own
// look and hides the others; the first press on the other bar brings "next".
TEST_F(Style, TheLowerBarAloneNeverBringsNextTheFirstUpperPressDoes) {
    fitAllAndBringTheBars();
    for (Choice c : {Choice{"c2", &kLowerBar, "da2"}, Choice{"c5", &kLowerBar, "da5"}, Choice{"c7", &kLowerBar, "da7"},
                     Choice{"c1", &kLowerBar, "da"}, Choice{"c4", &kLowerBar, "da4"}, Choice{"c3", &kLowerBar, "da3"},
                     Choice{"c6", &kLowerBar, "da6"}, Choice{"c6", &kLowerBar, "da6"}}) {
        SCOPED_TRACE(c.button);
        press(c.button);
        EXPECT_THAT(shownLooks(*c.bar), ElementsAre(c.look));
        EXPECT_EQ(nextMoves(), 0);
    }
    EXPECT_EQ(gm().c1, 8);
    EXPECT_EQ(gm().b1, 0);
    EXPECT_THAT(shownLooks(kUpperBar), ElementsAre("ua")) << "the other side keeps the look it was placed with";

    press("b3");
    EXPECT_THAT(shownLooks(kUpperBar), ElementsAre("ua3"));
    EXPECT_THAT(shownLooks(kLowerBar), ElementsAre("da6"));
    EXPECT_EQ(nextMoves(), 1);
    EXPECT_EQ(gm().b1, 0);
    EXPECT_EQ(gm().c1, 0);
    Lines heard = soundsPlayed();
    EXPECT_EQ(gametest::count(heard, "click"), 9 + 8) << "a click for each piece picked up and each press";

    // "next" bounces in and pulses, without a cue of its own.
    h.stepSeconds(1.1);
    expectAt("next", 4.09f, -2.35f, 1e-4);
    EXPECT_THAT(tweenEvents("next", "scale"), ElementsAre("start"));
    EXPECT_TRUE(buttonOn("next"));
    EXPECT_EQ(soundsPlayed(), heard);
    EXPECT_THAT(particlesPlayed(), Not(Contains("pr1")));
    EXPECT_THAT(h.eventsOf(eng::EventType::Load), IsEmpty()) << "only a tap on next leaves";
}

TEST_F(Style, TheUpperBarAloneNeverBringsNextTheFirstLowerPressDoes) {
    fitAllAndBringTheBars();
    for (Choice c :
         {Choice{"b2", &kUpperBar, "ua2"}, Choice{"b4", &kUpperBar, "ua4"}, Choice{"b1", &kUpperBar, "ua"}}) {
        SCOPED_TRACE(c.button);
        press(c.button);
        EXPECT_THAT(shownLooks(*c.bar), ElementsAre(c.look));
    }
    h.stepSeconds(2);
    EXPECT_EQ(nextMoves(), 0);
    EXPECT_EQ(gm().b1, 3);
    press("c7");
    EXPECT_EQ(nextMoves(), 1);
    EXPECT_THAT(shownLooks(kUpperBar), ElementsAre("ua"));
    EXPECT_THAT(shownLooks(kLowerBar), ElementsAre("da7"));
    EXPECT_EQ(gm().b1, 0);
    EXPECT_EQ(gm().c1, 0);
}

// With "next" in, looks still change; one more press on each bar sends
// "next" to the same place once more and leaves the counts at 0.
TEST_F(Style, WithNextInOneMorePressOnEachBarSendsItToTheSamePlaceAgain) {
    fitAllAndBringTheBars();
    press("b2");
    press("c2");
    h.stepSeconds(1.1);
    ASSERT_EQ(nextMoves(), 1);

    press("b4");
    EXPECT_EQ(nextMoves(), 1);
    EXPECT_EQ(gm().b1, 1);
    press("c4");
    EXPECT_EQ(nextMoves(), 2);
    EXPECT_EQ(gm().b1, 0);
    EXPECT_EQ(gm().c1, 0);
    EXPECT_THAT(shownLooks(kUpperBar), ElementsAre("ua4"));
    EXPECT_THAT(shownLooks(kLowerBar), ElementsAre("da4"));
    h.stepSeconds(0.5);
    expectAt("next", 4.09f, -2.35f, 1e-4);
    h.stepSeconds(0.6);
    expectAt("next", 4.09f, -2.35f, 1e-4);
    EXPECT_TRUE(buttonOn("next"));
    EXPECT_THAT(h.faults(), IsEmpty());
}

}  // namespace
}  // namespace level8test
