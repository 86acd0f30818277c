// Level 8's fittings: they come one at a time, each waits pulsing where it
// slid in and snaps in on its place, and after the sign the style bars come
// (picking up, letting go and the places' edges are tested for every drag
// level in tests/drag_levels).

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/level8/Level8Play.h"

namespace level8test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

// What the player sees of each fitting: where the hint arrow stands (it bobs
// 0.2 down from there) and which stars burst when it snaps in.
struct Seen {
    eng::Vec2 arrow;
    const char* stars;
};
const Seen kSeen[] = {
    {{-0.069f, 1.284f}, "prtt1"}, {{0.93f, -0.16f}, "prtt2"},   {{0.1054f, 0.925f}, "prtt3"},
    {{1.889f, 0.8f}, "prtt4"},    {{-2.07f, 0.786f}, "prtt5"},  {{-2.18f, 1.38f}, "prtt6"},
    {{2.1f, -0.55f}, "prtt7"},    {{-0.0062f, 1.52f}, "prtt8"},
};

// The first played cue, the first burst and so on, from `from` on.
Lines since(const Lines& all, size_t from) { return Lines(all.begin() + static_cast<long>(from), all.end()); }

TEST_F(Level8, TheFittingsComeOneByOneAndEachSnapsInOnItsPlace) {
    double placed = now();  // the first slide starts at the level's start
    for (size_t k = 0; k < std::size(kFittings); ++k) {
        const Fitting& f = kFittings[k];
        const std::string place = placeOf(f.piece);
        SCOPED_TRACE(f.piece);

        // It slides in for a second and is handed over where it stops.
        double handed = runToNextCall(f.handOver.name, 3);
        EXPECT_NEAR(handed - placed, 1.0, 2 * kFrame);
        expectAt(f.piece, f.waits.x, f.waits.y, 1e-4);
        EXPECT_TRUE(gm().*f.flag);
        EXPECT_EQ(flagsSet(gm()), 1);
        EXPECT_EQ(alpha(place), 0);
        h.step();

        // Held beside its place: drawn above everything, its place faint (as
        // it has shown since the hand-over), the arrow over the place, a click.
        const size_t heard = soundsPlayed().size(), burst = particlesPlayed().size();
        holdAt(f.piece, pos(place).xy() + eng::Vec2{0.6f, 0});
        EXPECT_EQ(order(f.piece), 200);
        EXPECT_FLOAT_EQ(alpha(place), 0.4f);
        EXPECT_EQ(alpha("Arrow"), 1);
        EXPECT_NEAR(pos("Arrow").x, kSeen[k].arrow.x, 1e-4);
        EXPECT_LE(pos("Arrow").y, kSeen[k].arrow.y + 1e-4f);
        EXPECT_GT(pos("Arrow").y, kSeen[k].arrow.y - 0.2f);
        EXPECT_EQ(pos(f.piece).z, 0);

        // Onto its place: it snaps in with the finger still down.
        moveHeldTo(f.piece, pos(place).xy() + eng::Vec2{0.1f, -0.1f});
        placed = now();
        EXPECT_EQ(alpha(f.piece), 0);
        EXPECT_EQ(alpha(place), 1);
        EXPECT_EQ(alpha("Arrow"), 0);
        EXPECT_EQ(flagsSet(gm()), 0);
        EXPECT_THAT(since(soundsPlayed(), heard), ElementsAre("click", "tasksound"));
        EXPECT_THAT(since(particlesPlayed(), burst), ElementsAre(kSeen[k].stars));
        const char* comes = k + 1 < std::size(kFittings) ? kFittings[k + 1].piece.data() : "bar1";
        EXPECT_THAT(tweenEvents(comes, "move"), ElementsAre("start")) << comes << " sets off at once";
        letGo();
        EXPECT_EQ(alpha(place), 1) << "lifting the finger changes nothing";
        EXPECT_EQ(alpha(f.piece), 0);
    }

    EXPECT_THAT(logIn(h.events()),
                ElementsAre("upper side  drag", "down side drag", "door  drag", "window 1 drag", "window 2 drag",
                            "left side gamla drag", "right side gamla drag", "Text  drag"));
    EXPECT_THAT(h.faults(), IsEmpty());
}

// After the sign the right bar slides in with its four buttons pulsing, then
// the left bar with its seven; the left bar's arrival calls nothing.
TEST_F(Level8, AfterTheSignTheStyleBarsSlideInOneAfterTheOther) {
    fitAll();
    double signPlaced = now();
    EXPECT_THAT(gametest::callsIn(h.events()), Not(Contains("scene8.step18")));
    double second = runToNextCall("step18", 2);
    EXPECT_NEAR(second - signPlaced, 1.0, 0.3 + 2 * kFrame);  // the drag's last frames run on after the snap
    expectAt("bar1", 4.13f, 0.15f, 1e-4);
    for (const char* b : {"b1", "b2", "b3", "b4"}) EXPECT_THAT(tweenEvents(b, "scale"), ElementsAre("start")) << b;
    expectAt("b1", 4.13f, 2.16f, 1e-3);

    h.stepSeconds(0.5);
    EXPECT_NEAR(pos("bar2").x, (-8.5f - 4.15f) / 2, 0.05f) << "half-way, linear";
    h.stepSeconds(0.6);
    expectAt("bar2", -4.15f, 0.15f, 1e-4);
    for (const char* c : {"c1", "c2", "c3", "c4", "c5", "c6", "c7"})
        EXPECT_THAT(tweenEvents(c, "scale"), ElementsAre("start")) << c;
    expectAt("c7", -4.6f, -0.78f, 1e-3);
    EXPECT_THAT(tweenEvents("bar2", "move"), ElementsAre("start"));
    h.stepSeconds(1);
    Lines calls = gametest::callsIn(h.events());
    EXPECT_EQ(calls.back(), "scene8.step18") << "nothing comes after the bars";
    EXPECT_THAT(tweenEvents("next", "move"), IsEmpty());
    EXPECT_THAT(h.faults(), IsEmpty());
}

// Level 7's "next" brings level 8 with the house as level 7 left it: the
// level plays on from the one before it as well as from its own start.
TEST(Level8FromLevel7, Level7sNextBringsTheFittings) {
    gametest::GameHarness h;
    h.launch(7);
    struct Drag {
        double at;
        const char* piece;
        eng::Vec2 to;
    };
    for (Drag d :
         {Drag{1.3, "back", {-0.08f, -0.595f}}, Drag{3.3, "front", {0.1f, -1.116f}}, Drag{5.3, "ls", {-2.0f, -0.79f}},
          Drag{7.3, "rs", {2.0f, -0.79f}}, Drag{9.3, "roof", {-0.1f, 1.05f}}}) {
        h.stepSeconds(d.at - h.world().time().time);
        h.drag(d.piece, d.to, 0.5);
    }
    h.stepSeconds(12 - h.world().time().time);
    h.tap("next");
    h.stepSeconds(0.5);
    ASSERT_EQ(h.world().sceneIndex(), 8);
    h.stepSeconds(1.2);
    EXPECT_EQ(h.world().find("u").position(), eng::Vec3(2.56f, -2.47f, 0));
    EXPECT_TRUE(game::GameManager::Instance(h.world()).p1);
    EXPECT_THAT(h.faults(), IsEmpty());
}

}  // namespace
}  // namespace level8test
