#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/GameManager.h"
#include "game/levels/level5/scene5.h"
#include "tests/support/LevelTest.h"

namespace level5test {

using gametest::callsIn;
using gametest::Lines;
using gametest::logIn;
using gametest::playedIn;
using GM = game::GameManager;

// The six pieces as the player meets them: their rows of the level's table
// (game::kFoundationPieces), and where the player drops each: inside the
// drill's box, or on the pillar's outline.
struct Piece {
    const game::PieceRow& row;
    eng::Vec2 drop;
    std::string_view name = row.piece;
    std::string_view handOver = row.handOver.name;  // the step that gives it to the player
    bool GM::*flag = row.flag;
    eng::Vec3 arrival{row.waits.x, row.waits.y, 0};  // where it waits, and where a release sends it
    bool drill = std::holds_alternative<game::IntoBox>(row.place);
};

inline const Piece kPieces[] = {
    {game::kFoundationPieces[0], {-2.6f, -0.3f}},  {game::kFoundationPieces[1], {2.6f, -0.4f}},
    {game::kFoundationPieces[2], {-2.41f, 0.95f}}, {game::kFoundationPieces[3], {2.25f, 0.95f}},
    {game::kFoundationPieces[4], {-2.9f, 0.45f}},  {game::kFoundationPieces[5], {2.68f, 0.45f}},
};

// Level 5 as a player finds it, launched from the menu, with the player's
// moves: every frame it runs also checks that at most one piece is in the
// player's hands (one of p1 ... p6 set).
class Level5 : public gametest::LevelTest {
protected:
    Level5() : LevelTest(5) {}

    int flagsSet() {
        int n = 0;
        for (const Piece& p : kPieces) n += gm().*p.flag ? 1 : 0;
        return n;
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            h.step();
            mostFlagsSet_ = std::max(mostFlagsSet_, flagsSet());
        }
    }
    int mostFlagsSet() const { return mostFlagsSet_; }

    bool inHands(const Piece& p) {
        eng::Object& o = obj(p.name);
        bool handler = p.drill ? o.get<game::s5_Drag1>() != nullptr : o.get<game::s5_Drag2>() != nullptr;
        return gm().*p.flag && handler;
    }

    // The player's drag: down on the piece, even steps over `seconds` that
    // bring its position onto `to`, then (unless `keepDown`) up.
    void dragTo(const Piece& p, eng::Vec2 to, double seconds = 0.3, bool keepDown = false) {
        eng::Vec2 start = h.aimAt(p.name);
        eng::Vec2 end = to + (start - pos(p.name).xy());
        int n = static_cast<int>(seconds / h.dt());
        h.pressAt(start);
        frame();
        for (int k = 1; k <= n; ++k) {
            h.moveTo(start + (end - start) * (static_cast<float>(k) / static_cast<float>(n)));
            frame();
        }
        if (keepDown) return;
        h.release();
        frame();
    }

    // Plays on as a player would until the script's step `step` has come:
    // each piece is dropped in its place as soon as it is in the player's hands.
    void playUntil(std::string_view step, double limitSeconds = 40) {
        for (int i = 0; i < static_cast<int>(limitSeconds / h.dt()); ++i) {
            if (called(step)) return;
            for (const Piece& p : kPieces)
                if (inHands(p)) {
                    dragTo(p, p.drop);
                    break;
                }
            frame();
        }
        ASSERT_TRUE(called(step)) << "scene5." << step << " never came";
    }

private:
    int mostFlagsSet_ = 0;
};

}  // namespace level5test
