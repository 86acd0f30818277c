// Level 5's drills and pillars where level 5 differs from the other drag
// levels (the shared pick-up, release, edges and placement are tested over
// every level's rows in tests/drag_levels): the drillings, and one piece at a
// time in the player's hands.

#include <gmock/gmock.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Animator.h"
#include "tests/level5/Level5Play.h"

namespace level5test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The pieces come one at a time: at no moment are two of them in the
// player's hands.
TEST_F(Level5, OnePieceAtATimeIsInThePlayersHands) {
    playUntil("step16");
    EXPECT_EQ(mostFlagsSet(), 1);
}

// Each drill, fixed on its mark, sinks along its screw for a second with the
// screw turning and the buzz playing; then its hole shows, the buzz stops and
// it goes on down out of sight.
TEST_F(Level5, ADrillOnItsMarkDrillsItsHole) {
    struct Drilling {
        const Piece& drill;
        const char* sink;
        const char* dug;
        const char* then;
        eng::Vec3 spot;
        eng::Vec2 sunk, gone;
        const char* screw;
        const char* hole;
        const char* mark;
        const char* logLine;
    };
    // clang-format off
    const Drilling drillings[] = {
        {kPieces[0], "step4", "step55", "step5", {-2.886f, -0.293f, 0}, {-3.44f, -1.55f}, {-3.44f, -6.55f},
         "a1", "lc", "lca", "drill left debug"},
        {kPieces[1], "step7", "step77", "step8", {2.854f, -0.355f, 0}, {2.94f, -1.49f}, {2.75f, -6.0f},
         "an1", "rc", "rca", "drill right  debug"},
    };
    // clang-format on
    for (const Drilling& d : drillings) {
        SCOPED_TRACE(d.drill.name);
        playUntil(d.drill.handOver);
        h.clearEvents();
        // Dragged toward its mark, the finger held down.
        const eng::Vec2 start = h.aimAt(d.drill.name);
        const eng::Vec2 step = (d.drill.drop - d.drill.arrival.xy()) * (1.0f / 20);
        h.pressAt(start);
        frame();
        for (int k = 1; k <= 20 && !called(d.sink); ++k) {
            h.moveTo(start + step * static_cast<float>(k));
            frame();
        }
        ASSERT_TRUE(called(d.sink)) << "placed with the finger still down";
        EXPECT_EQ(obj(d.drill.name).get<game::s5_Drag1>(), nullptr);
        EXPECT_FALSE(gm().*d.drill.flag);
        EXPECT_EQ(alpha("Arrow"), 0);
        EXPECT_EQ(order(d.drill.name), 30);
        EXPECT_LT(std::fabs(pos(d.drill.name).x - d.spot.x), 0.025f) << "fixed on its spot, sinking from there";
        EXPECT_LT(std::fabs(pos(d.drill.name).y - d.spot.y), 0.025f);

        // The finger goes on moving: the drill no longer follows it.
        h.moveTo({0, 2});
        frame(30);
        auto& screw = obj(d.screw);
        EXPECT_TRUE(screw.get<eng::Animator>()->isPlaying());
        const std::string shown = screw.get<eng::Sprite>()->frame;
        frame(5);  // a little more than a frame of its clip
        EXPECT_NE(screw.get<eng::Sprite>()->frame, shown) << "the screw turns";
        EXPECT_TRUE(obj("buffsound").get<eng::AudioSource>()->isPlaying());
        h.release();
        ASSERT_TRUE(runUntilCalled(d.dug));
        expectAt(d.drill.name, d.sunk.x, d.sunk.y, 1e-4);
        EXPECT_EQ(alpha(d.hole), 1);
        EXPECT_EQ(alpha(d.mark), 0);
        EXPECT_FALSE(screw.get<eng::Animator>()->isPlaying());
        EXPECT_FALSE(obj("buffsound").get<eng::AudioSource>()->isPlaying());
        ASSERT_TRUE(runUntilCalled(d.then));
        expectAt(d.drill.name, d.gone.x, d.gone.y, 1e-4);

        EXPECT_EQ(logIn(h.events()), Lines({d.logLine}));
        EXPECT_EQ(soundsPlayed(), Lines({"click", "buffsound"}));
        EXPECT_EQ(soundsStopped(), Lines({"buffsound"}));
        EXPECT_THAT(particlesPlayed(), IsEmpty()) << "a drill's placement has no burst of its own";
    }
}

}  // namespace
}  // namespace level5test
