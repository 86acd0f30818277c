#pragma once

// The drag levels (1, 5, 7, 8 and 9) as a player meets their pieces, read
// from each level's own table: every row's piece comes in, is handed over,
// is picked up, let go and placed by the same mechanics, so those mechanics
// are tested here once, over every row of every level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/interaction/PieceTables.h"
#include "game/interaction/PlaceOutline.h"
#include "game/levels/level1/scene1.h"
#include "game/levels/level5/scene5.h"
#include "game/levels/level7/scene7.h"
#include "game/levels/level8/scene8.h"
#include "game/levels/level9/scene9.h"
#include "tests/support/LevelTest.h"

namespace dragtest {

using game::PieceRow;
using gametest::Lines;

// One drag level: its build index and the table of its pieces; what comes
// before its first piece (level 1's ball is tapped first).
struct DragLevel {
    const char* name;
    int buildIndex;
    const game::DragTable& table;
    std::function<void(gametest::GameHarness&)> prelude;
};

inline void noPrelude(gametest::GameHarness&) {}

inline const DragLevel kDragLevels[] = {
    {"level1", 1, game::DragScene1::table,
     [](gametest::GameHarness& h) {
         h.stepSeconds(1.2);  // the ball has come in
         h.tap("ball");
     }},
    {"level5", 5, game::s5_Drag1::table, noPrelude},
    {"level7", 7, game::s7_Drag1::table, noPrelude},
    {"level8", 8, game::s8_Drag1::table, noPrelude},
    {"level9", 9, game::s9_Drag1::table, noPrelude},
};

inline bool onOutline(const PieceRow& r) { return std::holds_alternative<game::OnOutline>(r.place); }
inline const game::IntoBox& boxOf(const PieceRow& r) { return std::get<game::IntoBox>(r.place); }

// How a piece is brought into its place at last: held still just inside its
// edge, dragged just inside it, or dragged right across it.
enum class Placing { HeldJustInside, DraggedJustInside, DraggedAcross };

// A drag level and a way to place its pieces.
struct DragCase {
    const DragLevel* level;
    Placing placing;
};

inline const DragLevel& levelOf(const DragLevel& l) { return l; }
inline const DragLevel& levelOf(const DragCase& c) { return *c.level; }

// A drag level launched as a player arrives there, its prelude played.
template <class Param>
class DragLevelFixture : public gametest::LevelTest, public ::testing::WithParamInterface<Param> {
protected:
    DragLevelFixture() : LevelTest(levelOf(this->GetParam()).buildIndex) {}

    const game::DragTable& table() const { return levelOf(this->GetParam()).table; }

    void SetUp() override {
        LevelTest::SetUp();
        levelOf(this->GetParam()).prelude(h);
    }

    // The piece's drag handler, whichever class it is.
    bool inHand(const PieceRow& r) {
        eng::Object* o = w.tryFind(r.piece);
        if (!o || !(gm().*r.flag)) return false;
        for (const auto& c : o->components())
            if (auto* d = dynamic_cast<const game::LevelDragHandler*>(c.get()); d && !d->removed()) return true;
        return false;
    }
    std::string outline(const PieceRow& r) const { return std::string(r.piece) + "a"; }
    // Which of its piece's places the row is: its piece's rows counted from 1.
    int stageOf(const PieceRow& r) const {
        int stage = 0;
        for (const PieceRow& row : table().rows)
            if (row.piece == r.piece && (++stage, &row == &r)) break;
        return stage;
    }
    // What shows the row's place faintly while its piece is handed over: the
    // scene's PlaceOutline for the piece and that place; nullptr when none.
    const game::PlaceOutline* placeMarkOf(const PieceRow& r) const {
        const game::PlaceOutline* found = nullptr;
        w.forEachObject([&](const eng::Object& o) {
            if (auto* m = o.get<game::PlaceOutline>(); m && m->piece == r.piece && m->stage == stageOf(r)) found = m;
        });
        return found;
    }
    // The alpha the row's place shows at while its piece is the player's.
    float faintAlpha(const PieceRow& r) const {
        const game::PlaceOutline* m = placeMarkOf(r);
        return m ? m->alpha : -1;
    }
    // The alpha it shows at while the piece is held: the handler's pick-up
    // strength for an outline, when that is stronger.
    float heldAlpha(const PieceRow& r) const {
        return onOutline(r) ? std::max(faintAlpha(r), table().pickUpAlpha) : faintAlpha(r);
    }
    std::string markName(const PieceRow& r) const {
        const game::PlaceOutline* m = placeMarkOf(r);
        return m ? m->object().name() : "(none)";
    }
    eng::Vec3 waitsAt(const PieceRow& r) const {
        const game::WaitSpot s = r.waits.given ? r.waits : table().arrival.at;
        return {s.x, s.y, 0};
    }
    std::string arrowOf(const PieceRow& r) const { return std::string(game::arrowObjectName(r.arrow.kind)); }
    // Where the piece's position must go to be placed: its outline, or the
    // middle of its box.
    eng::Vec2 placeOf(const PieceRow& r) {
        if (onOutline(r)) return pos(outline(r)).xy();
        const game::TargetBox& b = boxOf(r).box;
        return {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
    }
    // The step that follows the row's placement.
    std::string stepAfter(const PieceRow& r) const { return std::string(table().stepAfter(r).name()); }
    // Where the piece's position lies well away from its place, with the
    // finger that holds it (`grip` from the position) in view.
    eng::Vec2 besideItsPlace(const PieceRow& r, eng::Vec2 grip) {
        const eng::Vec2 place = placeOf(r);
        for (eng::Vec2 spot : {eng::Vec2{3.6f, 1.6f}, eng::Vec2{-3.6f, 1.6f}, eng::Vec2{3.6f, -0.6f},
                               eng::Vec2{-3.6f, -0.6f}, eng::Vec2{3.6f, -1.8f}, eng::Vec2{-3.6f, -1.8f}}) {
            const bool inPlace = onOutline(r) ? std::fabs(spot.x - place.x) < 1 && std::fabs(spot.y - place.y) < 1
                                              : boxOf(r).box.contains({spot.x, spot.y, 0});
            const eng::Vec2 finger = spot + grip;
            const bool inView = std::fabs(finger.x) < 5.4f && std::fabs(finger.y) < 3;
            if (!inPlace && inView) return spot;
        }
        ADD_FAILURE() << r.piece << ": no spot beside its place";
        return {0, 0};
    }

    // Runs until the row's piece has begun to come in (its move started
    // since the piece before it was placed); then the events are cleared.
    void waitForArrival(const PieceRow& r) {
        auto begun = [&] {
            for (size_t i = placedAt_; i < h.events().size(); ++i) {
                const eng::Event& e = h.events()[i];
                if (e.type == eng::EventType::Tween && e.object == r.piece && e.name == "move" && e.action == "start")
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(runUntil(begun)) << r.piece << " never came";
        h.clearEvents();
    }
    // Runs until the row's piece is in the player's hands and its handler
    // has started; then the events are cleared.
    void waitForHandOver(const PieceRow& r) {
        ASSERT_TRUE(runUntil([&] { return inHand(r); })) << r.piece << " was never handed over";
        h.step();
        h.clearEvents();
    }
    // Holds the piece with its position at `at` (pressed close to it, for the
    // position to be exact) for a drag frame and lets go; whether it was
    // placed. Nothing when no press there goes to the piece (a placed piece
    // beside it lies over the spot): the piece is put back where it waits.
    std::optional<bool> placedWhenHeldAt(const PieceRow& r, eng::Vec3 at) {
        obj(r.piece).setPosition(at);
        h.step();  // its collider follows it at the end of the frame
        const std::optional<eng::Vec2> grip = gripNear(r, at);
        if (!grip) {
            obj(r.piece).setPosition(waitsAt(r));
            h.step();
            return std::nullopt;
        }
        h.pressAt(*grip);
        h.step(2);
        const bool placed = !inHand(r);
        if (!placed) {
            EXPECT_EQ(order(r.piece), heldOrder(r)) << "picked up";
            EXPECT_EQ(pos(r.piece), at) << "held exactly there";
        }
        h.release();
        h.step();
        if (!placed) {
            EXPECT_EQ(pos(r.piece), waitsAt(r)) << "back where it waits";
        }
        return placed;
    }
    // A point of the piece's collider near `at` where the press goes to the
    // piece (not to a placed piece beside it): pressed close to its
    // position, the offset the piece keeps from the finger is small enough
    // for the position to stay exactly where it is.
    std::optional<eng::Vec2> gripNear(const PieceRow& r, eng::Vec3 at) {
        const eng::Object& o = obj(r.piece);
        const auto* c = o.get<eng::Collider>();
        const eng::Vec2 centre = h.aimAt(r.piece);
        const eng::Vec3 s = o.lossyScale();
        const float hx = std::fabs(c->size.x * s.x) / 2 - 0.02f, hy = std::fabs(c->size.y * s.y) / 2 - 0.02f;
        const eng::Vec2 nearest{std::clamp(at.x, centre.x - hx, centre.x + hx),
                                std::clamp(at.y - 0.01f, centre.y - hy, centre.y + hy)};
        const eng::Camera& cam = *eng::mainCamera(w);
        for (float f : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const eng::Vec2 p = nearest + (centre - nearest) * f;
            const eng::Vec3 screen = cam.worldToScreen({p.x, p.y, 0});
            const auto hit = eng::raycast(w, cam.screenRay({screen.x, screen.y}));
            if (hit && &hit->collider->object() == &o) return p;  // the press goes to it
        }
        return std::nullopt;
    }
    // The lines the level's rows write (hand-overs and placements) among the
    // debug log's lines since the events were cleared.
    Lines rowLines() {
        Lines r;
        for (const std::string& l : h.logLines())
            for (const PieceRow& row : table().rows)
                if (l == row.logLine || (!onOutline(row) && l == boxOf(row).logLine)) {
                    r.push_back(l);
                    break;
                }
        return r;
    }
    // Picks the piece up and moves the finger in one jump so that the piece
    // stands at `at`; the finger stays down.
    void holdAt(const PieceRow& r, eng::Vec2 at) {
        h.press(r.piece);
        h.step();
        h.moveTo(h.pointer().position() + (at - pos(r.piece).xy()));
        h.step();
    }
    void letGo() {
        h.release();
        h.step();
    }
    // The sorting order a held piece is drawn at.
    static int heldOrder(const PieceRow& r) { return onOutline(r) ? 200 : 100; }
    // Drags the piece's position onto its place, as a player does.
    void place(const PieceRow& r) {
        placedAt_ = h.events().size();
        h.drag(r.piece, placeOf(r), 0.3);
        ASSERT_FALSE(inHand(r)) << r.piece << " was not placed";
    }

private:
    size_t placedAt_ = 0;  // the events from the last placement on
};

using DragLevelTest = DragLevelFixture<DragLevel>;
using PlaceEdges = DragLevelFixture<DragCase>;

}  // namespace dragtest
