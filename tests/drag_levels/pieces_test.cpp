// Every piece of every drag level in the player's hands, by the shared
// mechanics and each level's table: a piece caught on its way in, picked
// up, let go short of its place, a tap, its place's edges, and its placement
// with the finger still down.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/interaction/HintArrowEffects.h"
#include "tests/drag_levels/DragLevelPlay.h"

namespace dragtest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

Lines since(const Lines& all, size_t from) { return Lines(all.begin() + static_cast<long>(from), all.end()); }

// A piece is the player's only once it has come in: a finger on it on its
// way neither stops it nor lifts it, and one that stays down through the
// hand-over does not drag it then; the piece waits where it stopped, its
// pulse untouched, until a new press takes it.
TEST_P(DragLevelTest, APieceIsThePlayersOnlyOnceItHasComeIn) {
    for (const PieceRow& r : table().rows) {
        SCOPED_TRACE(r.piece);
        waitForArrival(r);
        h.stepSeconds(0.5);
        EXPECT_FALSE(inHand(r)) << "not the player's on its way";
        const eng::Vec2 caught = h.aimAt(r.piece);
        const eng::Vec3 there = pos(r.piece);
        h.pressAt(caught);
        h.step();
        h.moveTo(caught + eng::Vec2{0, 1.5f});
        h.step(10);
        EXPECT_LT(pos(r.piece).y, there.y + 0.75f) << "not lifted by the finger";
        EXPECT_LT(eng::distance(pos(r.piece), waitsAt(r)), eng::distance(there, waitsAt(r))) << "it comes on";
        EXPECT_THAT(soundsPlayed(), IsEmpty());
        if (onOutline(r)) {
            EXPECT_EQ(alpha(outline(r)), 0) << "its place shows only once it is handed over";
        }

        ASSERT_TRUE(runUntil([&] { return inHand(r); }));
        h.step(2);  // the handler has started and the finger is still down
        h.moveTo(caught + eng::Vec2{1, 0.5f});
        h.step(20);
        h.release();
        h.step();
        EXPECT_EQ(pos(r.piece), waitsAt(r)) << "the held finger does not drag it";
        EXPECT_THAT(soundsPlayed(), IsEmpty());
        EXPECT_EQ(alpha(arrowOf(r)), 0);
        EXPECT_EQ(alpha(markName(r)), faintAlpha(r)) << "its place shows faintly";
        EXPECT_THAT(tweenEvents(r.piece, "scale"), IsEmpty()) << "nothing was picked up or let go";
        EXPECT_TRUE(inHand(r)) << "still the player's";

        place(r);  // a new press takes it
    }
}

// Every handed-over piece shows its place: from its hand-over until it snaps
// in, waiting, held and let go again, the faint outline of its place is
// there (the scene's PlaceOutline for the piece and that place: an outline
// at the piece's own place, level 1's tools as faint copies on the house,
// level 5's drills by their red marks); not before, while it comes in. Once
// placed, an outline is solid (the piece is there) and a tool's faint copy
// is gone.
TEST_P(DragLevelTest, EveryHandedOverPieceShowsItsPlaceFaintlyUntilItSnapsIn) {
    for (const PieceRow& r : table().rows) {
        SCOPED_TRACE(r.piece);
        const game::PlaceOutline* mark = placeMarkOf(r);
        ASSERT_NE(mark, nullptr) << "no faint outline of its place (stage " << stageOf(r) << ")";
        const std::string m = mark->object().name();
        EXPECT_GE(mark->alpha, 0.3f) << "faint, but seen";
        EXPECT_LE(mark->alpha, 1.0f);
        if (onOutline(r)) {
            EXPECT_EQ(m, outline(r)) << "an outline shows its own place";
        }
        waitForArrival(r);
        h.stepSeconds(0.3);
        if (mark->hides) {
            EXPECT_EQ(alpha(m), 0) << "not while the piece comes in";
        }
        waitForHandOver(r);
        for (int second = 0; second < 3; ++second, h.stepSeconds(1))
            EXPECT_EQ(alpha(m), mark->alpha) << "shown while it waits, " << second << " s on";
        holdAt(r, besideItsPlace(r, h.pointer().position() - pos(r.piece).xy()));
        EXPECT_EQ(alpha(m), heldAlpha(r)) << "shown while it is held";
        letGo();
        EXPECT_EQ(alpha(m), mark->alpha) << "shown once it is let go";
        place(r);
        h.step();
        if (onOutline(r)) {
            EXPECT_EQ(alpha(m), 1) << "placed: solid";
        } else if (mark->hides) {
            EXPECT_EQ(alpha(m), 0) << "placed: the tool stands there, its faint copy is gone";
        }
    }
}

// Picked up, a piece is drawn over everything, its hint arrow bobs down from
// its spot and, with an outline, its pulse freezes; its place keeps showing
// faintly; let go short of its place it goes back to where it waited with
// the gentle "try again", the arrow hides, and it pulses again (an outlined
// piece slowly, 1.1 s each way, from the scale it was frozen at; a tool as
// before; a drill not at all). A tap without a drag does the same, with no
// "try again". It stays the player's.
TEST_P(DragLevelTest, APieceLetGoShortOfItsPlaceGoesBackToWhereItWaited) {
    const bool pulses = table().arrival.pulse;
    for (const PieceRow& r : table().rows) {
        SCOPED_TRACE(r.piece);
        waitForHandOver(r);
        h.stepSeconds(0.15);  // well into a swell of its pulse
        const int resting = order(r.piece);
        h.press(r.piece);
        h.step();
        EXPECT_THAT(soundsPlayed(), ElementsAre("click"));
        for (const char* a : {"Arrow", "Arrowleft", "Arrowright"})
            if (w.tryFind(a)) {
                EXPECT_EQ(alpha(a), a == arrowOf(r) ? 1 : 0) << a;
            }
        expectAt(arrowOf(r), r.arrow.x, r.arrow.y, 1e-5f);
        if (r.arrow.kind == game::ArrowKind::Down) {
            EXPECT_NE(obj(arrowOf(r)).get<game::DownArrowEffect>(), nullptr);
        } else {
            EXPECT_NE(obj(arrowOf(r)).get<game::LeftArrowEffect>(), nullptr);
            EXPECT_EQ(obj(arrowOf(r)).get<game::DownArrowEffect>(), nullptr);
        }
        EXPECT_EQ(order(r.piece), heldOrder(r));
        const float frozen = scale(r.piece);
        EXPECT_EQ(alpha(markName(r)), heldAlpha(r)) << "its place shows as it did, or stronger";
        if (onOutline(r)) {
            if (pulses) {
                EXPECT_GT(frozen, 1.01f);
            }
            EXPECT_EQ(tweenEvents(r.piece, "scale"), Lines(pulses ? Lines{"stop"} : Lines{}));
        } else {
            EXPECT_EQ(tweenEvents(r.piece, "scale"), Lines(pulses ? Lines{"pause"} : Lines{}));
        }
        h.step(30);  // half a bob: a down arrow 0.2 lower, a side arrow 0.2 to the right
        const bool down = r.arrow.kind == game::ArrowKind::Down;
        EXPECT_NEAR(pos(arrowOf(r)).x, r.arrow.x + (down ? 0 : 0.2f), 1e-3);
        EXPECT_NEAR(pos(arrowOf(r)).y, r.arrow.y - (down ? 0.2f : 0), 1e-3) << "it bobs onto its target";
        if (onOutline(r)) {
            EXPECT_EQ(scale(r.piece), frozen) << "the pulse stands where it was";
        }

        const eng::Vec2 beside = besideItsPlace(r, h.pointer().position() - pos(r.piece).xy());
        h.moveTo(h.pointer().position() + (beside - pos(r.piece).xy()));
        h.step();
        expectAt(r.piece, beside.x, beside.y, 1e-3f);
        h.release();
        h.step();
        EXPECT_EQ(pos(r.piece), waitsAt(r)) << "back where it waited, not where it was let go";
        EXPECT_EQ(order(r.piece), resting);
        EXPECT_EQ(alpha(arrowOf(r)), 0);
        EXPECT_TRUE(inHand(r)) << "still the player's";
        EXPECT_THAT(steps(), IsEmpty()) << "nothing placed";
        EXPECT_THAT(h.logLines(), IsEmpty());
        EXPECT_THAT(soundsPlayed(), ElementsAre("click", "tryagain")) << "carried away and let go: try again";
        EXPECT_EQ(alpha(markName(r)), faintAlpha(r)) << "its place still shows";
        if (onOutline(r)) {
            // The slow pulse: 1.1 s out to 1.1, 1.1 s back to the frozen scale.
            h.stepSeconds(1.1 - h.dt());
            EXPECT_NEAR(scale(r.piece), 1.1f, 1e-4);
            h.stepSeconds(1.1);
            EXPECT_NEAR(scale(r.piece), frozen, 1e-4);
            // Grabbed mid-swell, it keeps the scale it has.
            h.stepSeconds(0.55);
            h.press(r.piece);
            h.step();
            const float grabbed = scale(r.piece);
            EXPECT_GT(grabbed, frozen);
            h.step(20);
            EXPECT_EQ(scale(r.piece), grabbed);
            h.release();
            h.step();
        } else if (pulses) {
            bool moved = false;
            for (int i = 0; i < 5; ++i, h.step()) moved = moved || scale(r.piece) != frozen;
            EXPECT_TRUE(moved) << "its pulse goes on";
        } else {
            h.step(30);
            EXPECT_EQ(scale(r.piece), 1) << "it does not pulse";
        }

        // A tap without a drag: the hints while the finger is down, then back.
        h.clearEvents();
        h.press(r.piece);
        h.step();
        EXPECT_EQ(alpha(arrowOf(r)), 1);
        EXPECT_EQ(alpha(markName(r)), heldAlpha(r));
        h.release();
        h.step();
        EXPECT_THAT(soundsPlayed(), ElementsAre("click")) << "a tap is no try: no \"try again\"";
        EXPECT_EQ(alpha(arrowOf(r)), 0);
        EXPECT_EQ(alpha(markName(r)), faintAlpha(r));
        EXPECT_EQ(pos(r.piece), waitsAt(r));
        EXPECT_EQ(order(r.piece), resting);
        EXPECT_TRUE(inHand(r));

        place(r);
        h.clearEvents();
    }
}

// A place's edges are outside: an outlined piece exactly 0.4 off its outline
// on an axis, a tool exactly on an edge of its box (or 0.01 beyond its right
// or lower edge) is not placed, and let go there it goes back; 0.41 beside it
// too. Just inside, it is placed at once with the finger still down, in the
// order the scripts rely on; the rest of the drag and the release change
// nothing, and a placed piece cannot be picked up again.
TEST_P(PlaceEdges, APieceOnTheEdgeOfItsPlaceIsNotPlacedAndJustInsideItIsAtOnce) {
    const Placing how = GetParam().placing;
    const float t = game::kOutlineTolerance;
    struct {
        int rows = 0, held = 0, heldInside = 0;
    } total;
    for (const PieceRow& r : table().rows) {
        SCOPED_TRACE(r.piece);
        waitForHandOver(r);
        const int resting = order(r.piece);
        const eng::Vec2 place = placeOf(r);
        eng::Vec3 justInside;  // a spot one float step inside an edge
        int held = 0;          // edges held at (where a press there goes to the piece)
        if (onOutline(r)) {
            auto* handler = obj(r.piece).get<game::OutlineDrag>();
            ASSERT_NE(handler, nullptr);
            for (eng::Vec2 off :
                 {eng::Vec2{t, 0}, eng::Vec2{-t, 0}, eng::Vec2{0, t}, eng::Vec2{0, -t}, eng::Vec2{t, t}}) {
                obj(r.piece).setPosition({place.x + off.x, place.y + off.y, 0});
                handler->place_sprites(std::string(r.piece), outline(r));
                EXPECT_THAT(steps(), IsEmpty()) << "placed at " << off.x << ", " << off.y;
            }
            obj(r.piece).setPosition(waitsAt(r));
            for (eng::Vec2 off : {eng::Vec2{-t, 0}, eng::Vec2{t, 0}, eng::Vec2{0, -t}, eng::Vec2{0, t}}) {
                SCOPED_TRACE(::testing::Message() << "held " << off.x << ", " << off.y << " off");
                if (auto placed = placedWhenHeldAt(r, {place.x + off.x, place.y + off.y, 0})) {
                    EXPECT_FALSE(*placed);
                    ++held;
                }
            }
            EXPECT_EQ(alpha(outline(r)), faintAlpha(r));
            for (eng::Vec2 off : {eng::Vec2{0.41f, 0}, eng::Vec2{0, -0.41f}, eng::Vec2{-0.41f, 0.39f}}) {
                SCOPED_TRACE(::testing::Message() << "let go " << off.x << ", " << off.y << " off");
                holdAt(r, place + off);
                EXPECT_EQ(alpha(outline(r)), heldAlpha(r));
                EXPECT_TRUE(inHand(r));
                letGo();
                EXPECT_EQ(pos(r.piece), waitsAt(r));
                EXPECT_EQ(order(r.piece), resting);
                EXPECT_EQ(alpha(arrowOf(r)), 0);
                EXPECT_EQ(alpha(outline(r)), faintAlpha(r));
                EXPECT_EQ(alpha(r.piece), 1);
            }
            justInside = {std::nextafter(place.x + t, place.x), place.y, 0};
        } else {
            const game::TargetBox& b = boxOf(r).box;
            const float midX = (b.minX + b.maxX) / 2, midY = (b.minY + b.maxY) / 2;
            for (eng::Vec3 on : {eng::Vec3{b.minX, midY, 0}, eng::Vec3{b.maxX, midY, 0}, eng::Vec3{midX, b.minY, 0},
                                 eng::Vec3{midX, b.maxY, 0}}) {
                SCOPED_TRACE(::testing::Message() << "held at " << on.x << ", " << on.y);
                if (auto placed = placedWhenHeldAt(r, on)) {
                    EXPECT_FALSE(*placed);
                    ++held;
                }
            }
            for (eng::Vec2 out :
                 {eng::Vec2{b.maxX + 0.01f, b.minY + 0.01f}, eng::Vec2{b.maxX - 0.01f, b.minY - 0.01f}}) {
                SCOPED_TRACE(::testing::Message() << "let go at " << out.x << ", " << out.y);
                holdAt(r, out);
                EXPECT_TRUE(inHand(r));
                letGo();
                EXPECT_EQ(pos(r.piece), waitsAt(r));
            }
            justInside = {std::nextafter(b.maxX, midX), midY, 0};
        }
        EXPECT_THAT(steps(), IsEmpty());
        EXPECT_THAT(rowLines(), IsEmpty());
        EXPECT_TRUE(inHand(r));
        total.held += held;
        ++total.rows;

        h.clearEvents();
        Placing placing = how;
        if (how == Placing::HeldJustInside) {
            if (auto placed = placedWhenHeldAt(r, justInside)) {
                EXPECT_TRUE(*placed) << "just inside";
                ++total.heldInside;
            } else {
                placing = Placing::DraggedJustInside;  // another piece lies over the spot
            }
        }
        switch (placing) {
            case Placing::HeldJustInside: break;
            case Placing::DraggedJustInside: {
                const eng::Vec2 to = onOutline(r) ? place + eng::Vec2{0.39f, -0.39f}
                                                  : eng::Vec2{boxOf(r).box.maxX - 0.01f, boxOf(r).box.minY + 0.01f};
                const eng::Vec2 grip = h.aimAt(r.piece) - pos(r.piece).xy();
                h.pressAt(h.aimAt(r.piece));
                h.step();
                h.moveTo(to + grip);
                h.step();
                EXPECT_FALSE(inHand(r)) << "placed before the finger lifts";
                break;
            }
            case Placing::DraggedAcross: {
                // From 0.6 before the place across it to 0.6 beyond, 0.3 a frame: in at the second step.
                std::vector<float> xs;
                if (onOutline(r)) {
                    for (float dx : {-0.6f, -0.3f, 0.0f, 0.3f, 0.6f}) xs.push_back(place.x + dx);
                } else {
                    const game::TargetBox& b = boxOf(r).box;
                    xs = {b.minX - 0.6f, b.minX - 0.3f, b.minX + 0.3f, place.x, b.maxX + 0.3f};
                }
                const eng::Vec2 grip = h.aimAt(r.piece) - pos(r.piece).xy();
                h.pressAt(h.aimAt(r.piece));
                h.step();
                for (size_t i = 0; i < xs.size(); ++i) {
                    h.moveTo(eng::Vec2{xs[i], place.y + 0.1f} + grip);
                    h.step();
                    if (i == 0) {
                        EXPECT_TRUE(inHand(r)) << "still outside";
                    }
                }
                if (onOutline(r)) {
                    expectAt(r.piece, xs[1], place.y + 0.1f, 1e-4f);  // where it snapped in
                }
                break;
            }
        }
        EXPECT_FALSE(inHand(r));
        ASSERT_FALSE(steps().empty());
        EXPECT_EQ(steps().front(), stepAfter(r)) << "the next step";
        EXPECT_EQ(callsOf(stepAfter(r)), 1) << "once";
        EXPECT_FALSE(gm().*r.flag);
        EXPECT_EQ(alpha(arrowOf(r)), 0);
        if (onOutline(r)) {
            EXPECT_EQ(alpha(r.piece), 0);
            EXPECT_EQ(alpha(outline(r)), 1);
            EXPECT_EQ(order(r.piece), 0);
            // Its own burst first (the level's own may follow in the same frame).
            const std::string_view particle = std::get<game::OnOutline>(r.place).particle;
            if (!particle.empty()) {
                ASSERT_FALSE(particlesPlayed().empty());
                EXPECT_EQ(particlesPlayed().front(), particle);
            }
            for (const PieceRow& other : table().rows)
                if (onOutline(other) && &other != &r && !std::get<game::OnOutline>(other.place).particle.empty()) {
                    EXPECT_THAT(particlesPlayed(),
                                Not(Contains(std::string(std::get<game::OnOutline>(other.place).particle))));
                }
            const Lines sounds = soundsPlayed();
            ASSERT_GE(sounds.size(), 2u);
            EXPECT_EQ(Lines(sounds.begin(), sounds.begin() + 2), Lines({"click", "tasksound"}));
        } else {
            EXPECT_THAT(rowLines(), ElementsAre(std::string(boxOf(r).logLine)));
            EXPECT_EQ(order(r.piece), resting);
        }

        // The finger, still down, moves on and lifts: nothing follows it.
        const eng::Vec3 placedAt = pos(r.piece);
        const float placedScale = scale(r.piece);
        const Lines heard = soundsPlayed();
        h.moveTo({0, -3});
        h.step();
        h.release();
        h.step();
        if (onOutline(r)) {
            EXPECT_EQ(pos(r.piece), placedAt) << "the rest of the drag and the release reach no handler";
            EXPECT_EQ(alpha(outline(r)), 1);
            EXPECT_THAT(tweenEvents(r.piece, "scale"), Not(Contains("start"))) << "no slow pulse for a placed piece";
            EXPECT_EQ(scale(r.piece), placedScale) << "placed, it keeps the scale its pulse froze at";
            EXPECT_EQ(soundsPlayed(), heard) << "nothing more heard";
            // Once placed, it stays built: the finger on its place picks nothing up.
            h.drag(outline(r), {4, 2}, 0.3);
            EXPECT_EQ(alpha(outline(r)), 1);
            EXPECT_EQ(alpha(r.piece), 0);
        } else {
            EXPECT_GT(std::fabs(pos(r.piece).y + 3), 0.5f) << "the tool does not follow the finger";
        }
        EXPECT_THAT(since(soundsPlayed(), heard.size()), Not(Contains("click"))) << "no pick-up";
        EXPECT_EQ(callsOf(stepAfter(r)), 1);
        h.clearEvents();
    }
    // Held at: most edges of every level (where no placed piece lies over the spot).
    EXPECT_GT(total.held, total.rows * 2);
    if (how == Placing::HeldJustInside) {
        EXPECT_GT(total.heldInside, total.rows / 2);
    }
}

std::string levelName(const ::testing::TestParamInfo<DragLevel>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(DragLevels, DragLevelTest, ::testing::ValuesIn(kDragLevels), levelName);

std::vector<DragCase> allCases() {
    std::vector<DragCase> r;
    for (const DragLevel& l : kDragLevels)
        for (Placing p : {Placing::HeldJustInside, Placing::DraggedJustInside, Placing::DraggedAcross})
            r.push_back({&l, p});
    return r;
}

std::string caseName(const ::testing::TestParamInfo<DragCase>& info) {
    const char* how[] = {"HeldStill", "DraggedIn", "DraggedAcross"};
    return std::string(info.param.level->name) + "_" + how[static_cast<int>(info.param.placing)];
}

INSTANTIATE_TEST_SUITE_P(DragLevels, PlaceEdges, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace dragtest
