// Level 5's drills and pillars in the player's hands: the pick-up and its
// hint, a release before the piece is in place, the drillings, the exclusive
// bounds of the drills' boxes and of the pillars' outlines, a piece placed
// with the finger still down, and a piece caught as it slides in.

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

std::string outlineOf(const Piece& p) { return std::string(p.name) + "a"; }

TEST_F(Level5, APieceLetGoBeforeItIsPlacedGoesBackToWhereItArrived) {
    for (const Piece& p : kPieces) {
        SCOPED_TRACE(p.name);
        playUntil(p.handOver);
        h.clearEvents();
        // Picked up: the click, the hint arrow bobbing down from its spot, the
        // piece drawn over everything and, for a pillar, its outline faintly.
        dragTo(p, {p.arrival.x < 0 ? -4.6f : 4.6f, 1.6f}, 0.3, true);  // up beside it, clear of its place
        frame(30 - static_cast<int>(0.3 / h.dt()));
        EXPECT_THAT(soundsPlayed(), ElementsAre("click"));
        EXPECT_EQ(alpha("Arrow"), 1);
        EXPECT_NEAR(pos("Arrow").x, p.arrow.x, 1e-4);
        EXPECT_NEAR(pos("Arrow").y, p.arrow.y - 0.2f, 1e-3);
        EXPECT_EQ(order(p.name), p.drill ? 100 : 200);
        if (!p.drill) {
            EXPECT_EQ(alpha(outlineOf(p)), 0.5f);
        }

        h.release();
        frame();
        EXPECT_EQ(pos(p.name), p.arrival) << "back where it was handed over";
        EXPECT_EQ(alpha("Arrow"), 0);
        EXPECT_EQ(order(p.name), p.drill ? 30 : 45);
        EXPECT_TRUE(gm().*p.flag) << "still in the player's hands";
        EXPECT_TRUE(inHands(p));
        if (p.drill) {
            frame(30);
            EXPECT_EQ(scale(p.name), 1) << "a drill does not pulse";
        } else {
            EXPECT_EQ(alpha(outlineOf(p)), 0);
            // The slow pulse: 1.1 s out to 1.1, 1.1 s back.
            frame(66 - 1);
            EXPECT_NEAR(scale(p.name), 1.1f, 1e-4);
            frame(33);
            // Grabbed mid-pulse, it keeps the scale it has.
            h.pressAt(h.aimAt(p.name));
            frame();
            const float grabbed = scale(p.name);
            EXPECT_GT(grabbed, 1.0f);
            frame(20);
            EXPECT_EQ(scale(p.name), grabbed);
            h.release();
            frame();
        }
        EXPECT_FALSE(called(p.handOver)) << "no step ran";
        EXPECT_EQ(h.logLines(), Lines{});
    }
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

// A pillar within 0.4 of its outline snaps in with the finger still down;
// from then on it no longer follows the finger and its release changes nothing.
TEST_F(Level5, APillarSnapsInWithTheFingerStillDownAndStaysIn) {
    const Piece& pillar = kPieces[3];
    playUntil(pillar.handOver);
    h.clearEvents();
    dragTo(pillar, {pillar.drop.x + 0.39f, pillar.drop.y - 0.39f}, 0.3, true);
    ASSERT_TRUE(called("step12"));
    EXPECT_EQ(soundsPlayed(), Lines({"click", "tasksound"}));
    EXPECT_EQ(particlesPlayed(), Lines({"prtt2"}));
    EXPECT_EQ(alpha("pl2"), 0);
    EXPECT_EQ(alpha("pl2a"), 1);
    EXPECT_EQ(alpha("Arrow"), 0);
    EXPECT_FALSE(gm().p4);
    const eng::Vec3 placed = pos("pl2");

    h.moveTo({-4, -2});
    frame(10);
    h.release();
    frame();
    EXPECT_EQ(pos("pl2"), placed);
    EXPECT_EQ(alpha("pl2a"), 1);
    EXPECT_EQ(soundsPlayed(), Lines({"click", "tasksound"}));
    EXPECT_EQ(obj("pl2").get<game::s5_Drag2>(), nullptr);
    EXPECT_THAT(tweenEvents("pl2", "scale"), Not(Contains("start"))) << "no slow pulse for a placed pillar";
}

// The bounds are exclusive. The piece is put exactly on the bound and held
// still for a drag frame (pressed close enough to its position that the
// offset it keeps is exact); one float step further in, it is placed.
class Level5Bounds : public Level5 {
protected:
    // Holds `p` with its position at `at` for one drag frame; whether it was placed.
    bool placedWhenHeldAt(const Piece& p, eng::Vec3 at) {
        frame();  // the handler has started and knows where the piece arrived
        obj(p.name).setPosition(at);
        frame();  // its touch box follows it at the end of the frame
        eng::Vec2 press = p.drill ? h.aimAt(p.name) : eng::Vec2{at.x, at.y - 0.01f};
        h.pressAt(press);
        frame(2);
        const bool placed = !inHands(p);
        if (!placed) {
            EXPECT_EQ(order(p.name), p.drill ? 100 : 200) << "picked up";
            EXPECT_EQ(pos(p.name), at) << "held exactly there";
        }
        h.release();
        frame();
        if (!placed) {
            EXPECT_EQ(pos(p.name), p.arrival);
        }
        return placed;
    }
};

TEST_F(Level5Bounds, ADrillExactlyOnAnEdgeOfItsBoxIsNotFixed) {
    struct Box {
        const Piece& drill;
        float minX, maxX, minY, maxY;
    };
    for (const Box& b : {Box{kPieces[0], -3.43f, -1.66f, -0.93f, 0.37f}, Box{kPieces[1], 1.7f, 3.39f, -1.12f, 0.31f}}) {
        SCOPED_TRACE(b.drill.name);
        playUntil(b.drill.handOver);
        const float midX = (b.minX + b.maxX) / 2, midY = (b.minY + b.maxY) / 2;
        struct Edge {
            eng::Vec3 on, in;
        };
        const Edge edges[] = {
            {{b.minX, midY, 0}, {std::nextafter(b.minX, midX), midY, 0}},
            {{b.maxX, midY, 0}, {std::nextafter(b.maxX, midX), midY, 0}},
            {{midX, b.minY, 0}, {midX, std::nextafter(b.minY, midY), 0}},
            {{midX, b.maxY, 0}, {midX, std::nextafter(b.maxY, midY), 0}},
        };
        for (const Edge& e : edges) {
            SCOPED_TRACE(::testing::Message() << "at " << e.on.x << ", " << e.on.y);
            EXPECT_FALSE(placedWhenHeldAt(b.drill, e.on));
        }
        EXPECT_FALSE(called(b.drill.name == std::string("dl") ? "step4" : "step7"));
        EXPECT_TRUE(placedWhenHeldAt(b.drill, edges[1].in)) << "just inside";
    }
}

TEST_F(Level5Bounds, APillarExactly04FromItsOutlineIsNotPlaced) {
    const float t = game::kOutlineTolerance;
    for (const Piece* p : {&kPieces[2], &kPieces[3], &kPieces[4], &kPieces[5]}) {
        SCOPED_TRACE(p->name);
        playUntil(p->handOver);
        const eng::Vec3 o = pos(outlineOf(*p));
        for (eng::Vec3 off : {eng::Vec3{o.x - t, o.y, 0}, eng::Vec3{o.x + t, o.y, 0}, eng::Vec3{o.x, o.y - t, 0},
                              eng::Vec3{o.x, o.y + t, 0}}) {
            SCOPED_TRACE(::testing::Message() << "at " << off.x << ", " << off.y);
            EXPECT_FALSE(placedWhenHeldAt(*p, off));
        }
        EXPECT_EQ(alpha(outlineOf(*p)), 0);
        EXPECT_TRUE(placedWhenHeldAt(*p, {std::nextafter(o.x + t, o.x), o.y, 0})) << "just inside";
    }
}

// A piece can only be picked up once it has been handed over: pressed as it
// slides in, it slides on; a finger held on it through the hand-over does
// not drag it; the next press does.
TEST_F(Level5, APieceCaughtAsItSlidesInIsNotDragged) {
    for (const Piece* p : {&kPieces[0], &kPieces[2]}) {
        SCOPED_TRACE(p->name);
        const char* arrival = p->drill ? "step2" : "step8";
        playUntil(arrival);
        h.clearEvents();
        frame(30);
        const eng::Vec2 caught = h.aimAt(p->name);
        h.pressAt(caught);
        frame(10);
        EXPECT_GT(pos(p->name).x, caught.x - 0.1f) << "it slides on under the finger";
        ASSERT_TRUE(runUntilCalled(p->handOver));
        h.moveTo({0, 1.5f});
        frame(20);
        EXPECT_EQ(pos(p->name), p->arrival) << "the held finger does not drag it";
        EXPECT_THAT(soundsPlayed(), IsEmpty());
        EXPECT_EQ(alpha("Arrow"), 0);
        h.release();
        frame();
        EXPECT_EQ(pos(p->name), p->arrival);
        EXPECT_THAT(tweenEvents(p->name, "scale"), IsEmpty()) << "nothing was let go";

        dragTo(*p, p->drop);
        EXPECT_FALSE(inHands(*p)) << "a new press drags it into place";
    }
}

}  // namespace
}  // namespace level5test
