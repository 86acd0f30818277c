// Level 9 played as a player plays it: nineteen pieces, one after the other,
// dragged from the table onto their outlines, then "next" to the finale.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/interaction/HintArrowEffects.h"
#include "tests/level9/Level9Play.h"

namespace level9test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr const char* kNoHouse = "level 9: no house \"zorbel\" came with the player; level 9 plays without it";

// Started on its own, with no house: one line says so, and the level plays
// through: each arrival hands its piece over by name, each placement calls
// the next arrival, with the hand-over lines exactly as written and never
// more than one piece in the player's hands; "next" leads to the finale.
TEST_F(Level9, WithoutAHouseItSaysSoAndIsFurnishedPieceByPieceToTheFinale) {
    for (int k = 1; k <= kPieces; ++k) placePiece(k);
    EXPECT_EQ(mostFlags, 1) << "one piece at a time is live";
    EXPECT_EQ(flagsSet(), 0) << "every flag is clear after the nineteenth placement";
    for (int k = 1; k <= kPieces; ++k) {
        EXPECT_EQ(alpha(piece(k)), 0) << piece(k) << " has gone into its place";
        EXPECT_EQ(alpha(outline(k)), 1) << outline(k) << " is the placed part";
    }
    h.stepSeconds(1.2);
    EXPECT_THAT(h.faults(), IsEmpty());
    expectAt("next", 2.98f, -2.5f, 1e-4f);
    EXPECT_FALSE(runUntilLoad(2)) << "nothing loads before \"next\" is tapped";
    Lines bursts;
    for (int k = 1; k <= 18; ++k) bursts.push_back(numbered("prtt", k));
    bursts.push_back("pr1");
    EXPECT_THAT(particlesPlayed(), ElementsAreArray(bursts)) << "the last piece has no burst of its own";

    tapUntilCalled("next", "play");
    ASSERT_TRUE(runUntilLoad());
    const auto level = untilLoad();
    EXPECT_EQ(level.back().index, 10);

    Lines steps;
    for (int s = 2; s <= 39; ++s) steps.push_back(numbered("scene9.step", s));
    steps.push_back("scene9.play");
    EXPECT_THAT(gametest::callsIn(level), ElementsAreArray(steps))
        << "hand-overs come by their arrival's tween, arrivals by the placement before them";

    // clang-format off
    const Lines lines = {kNoHouse,
                         "left 1  drag",
                         "left 2  drag",
                         "right 1  drag",
                         "towel  drag",
                         "tea pot drag",
                         "left kettle drag",
                         "left kettle 2 drag",
                         "fruit left drag",
                         "kettle right 1 drag",
                         "fruit right drag",
                         "kettle right 2 drag",
                         "thermos drag",
                         " salt drag",
                         "kettle upper drag",
                         "plate  drag",
                         "cupp  drag",
                         "basen  drag",
                         "portrait  drag",
                         "portrait  drag"};
    // clang-format on
    EXPECT_THAT(gametest::logIn(level), ElementsAreArray(lines));

    Lines heard;
    for (int k = 1; k <= kPieces; ++k) heard.insert(heard.end(), {"click", "tasksound"});
    heard.insert(heard.end(), {"nicesound", "tasksound", "click"});
    EXPECT_THAT(gametest::playedIn(level), ElementsAreArray(heard));
}

// Reached from level 8, the house is moved out of view at once and stays
// there, with its parts and their looks, through the level and into the
// finale, which brings it back.
TEST_F(Level9WithHouse, TheHouseWaitsOutOfViewWithItsPartsAndLooksUntilTheFinale) {
    auto expectAway = [&] {
        const eng::Vec3 at = obj("zorbel").localPosition();
        EXPECT_EQ(at.x, 100);
        EXPECT_EQ(at.y, 100);
        EXPECT_EQ(at.z, 0);
        EXPECT_EQ(obj("walls").parent(), &obj("zorbel"));
        EXPECT_EQ(alpha("walls"), 1);
        EXPECT_EQ(alpha("door"), 1);
        EXPECT_EQ(alpha("gl"), 0) << "a hidden look stays hidden";
        EXPECT_EQ(obj("walls").get<eng::Sprite>()->color.g, 0.5f);
    };
    expectAway();
    for (int k = 1; k <= kPieces; ++k) placePiece(k);
    h.stepSeconds(1.2);
    expectAway();
    EXPECT_THAT(h.logLines(), ::testing::Not(::testing::Contains(kNoHouse)));

    tapUntilCalled("next", "play");
    ASSERT_TRUE(runUntilLoad());
    h.step();  // the finale's start-up
    ASSERT_EQ(w.sceneIndex(), 10);
    expectAt("zorbel", 0.28f, -0.1f, 1e-5f);
    EXPECT_EQ(obj("walls").parent(), &obj("zorbel"));
    EXPECT_THAT(h.faults(), IsEmpty());
}

// Every piece slides in from the right onto the middle of the table in 1 s,
// linearly, pulsing; it is the player's only once it is there (a finger on
// it on the way is tested for every drag level in tests/drag_levels).
// Between a placement and the next hand-over nothing is live.
TEST_F(Level9, APieceIsThePlayersOnlyOnceItIsOnTheTable) {
    h.stepSeconds(0.5 - now());
    expectAt("b1", 8.1f / 2, kTableY, 0.15f);  // half-way from beyond the widest view
    EXPECT_EQ(tweenEvents("b1", "scale"), Lines({"start"})) << "it pulses on its way";
    EXPECT_FALSE(flag(1));
    EXPECT_EQ(handler(1), nullptr);
    EXPECT_NEAR(timeWhen([&] { return flag(1); }, 1), 1.0, 2 * h.dt());
    h.step();
    expectAt("b1", kTableX, kTableY, 1e-5f);
    EXPECT_NE(handler(1), nullptr);
    EXPECT_EQ(flagsSet(), 1);

    placePiece(1);
    EXPECT_EQ(flagsSet(), 0);
    EXPECT_EQ(handler(2), nullptr);
    h.stepSeconds(0.5);
    EXPECT_EQ(flagsSet(), 0);
    waitForPiece(2);
    expectAt("b2", kTableX, kTableY, 1e-5f);
}

// Most arrows point down at their pieces' places; the towel's, the
// thermos's, the salt's, the upper kettle's, the plate's and the grandpa's
// portrait's from the right, the cup's from the left. (How each shows while
// a piece is held is tested for every drag level in tests/drag_levels.)
TEST(Level9Table, TheArrowsOfThePieces) {
    for (int k = 1; k <= kPieces; ++k) {
        SCOPED_TRACE(piece(k));
        const game::HintArrow arrow = game::kFurniturePieces[static_cast<size_t>(k - 1)].arrow;
        const bool left = k == 4 || (k >= 12 && k <= 15) || k == 19;
        EXPECT_EQ(std::string(game::arrowObjectName(arrow.kind)), k == 16 ? "Arrowright"
                                                                  : left  ? "Arrowleft"
                                                                          : "Arrow");
    }
}

// Releasing or placing a piece hides its own arrow, and no other.
TEST_F(Level9, ReleasingOrPlacingHidesOnlyItsOwnArrow) {
    waitForPiece(1);
    h.press("b1");
    h.step();
    handler(1)->leftArrow(1, 1);
    handler(1)->rightArrow(2, 1);
    h.release();
    h.step();
    EXPECT_EQ(alpha("Arrow"), 0);
    EXPECT_EQ(alpha("Arrowleft"), 1);
    EXPECT_EQ(alpha("Arrowright"), 1);
    placePiece(1);
    EXPECT_EQ(alpha("Arrow"), 0);
    EXPECT_EQ(alpha("Arrowleft"), 1);
    EXPECT_EQ(alpha("Arrowright"), 1);
}

// The last piece bursts no stars of its own: in the same frame as its chime
// the praise plays, "next" starts to drop and the confetti bursts; the drop
// calls nothing when it lands.
TEST_F(Level9, TheLastPlacementEndsTheLevelAtOnce) {
    for (int k = 1; k < kPieces; ++k) placePiece(k);
    waitForPiece(kPieces);
    h.clearEvents();
    placePiece(kPieces);
    const long placed = frameOf("step39");
    ASSERT_GE(placed, 0);
    EXPECT_EQ(soundsPlayed(), Lines({"click", "tasksound", "nicesound", "tasksound"}));
    EXPECT_EQ(particlesPlayed(), Lines({"pr1"}));
    EXPECT_EQ(tweenEvents("next", "move"), Lines({"start"}));
    EXPECT_EQ(tweenEvents("next", "scale"), Lines({"start"}));
    EXPECT_EQ(flagsSet(), 0);

    h.stepSeconds(2);
    expectAt("next", 2.98f, -2.5f, 1e-4f);
    EXPECT_EQ(steps(), Lines({"step39"})) << "the drop completes without a step";
    EXPECT_TRUE(buttonOn("next"));
    EXPECT_THAT(h.faults(), IsEmpty());
}

}  // namespace
}  // namespace level9test
