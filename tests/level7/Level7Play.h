#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/framework/GameManager.h"
#include "game/levels/level7/scene7.h"
#include "tests/support/LevelTest.h"

namespace level7test {

using gametest::Lines;
using gametest::logIn;
using gametest::playedIn;

// The five pieces as the player meets them: their rows of the level's table
// (game::kWallPieces), and what the scene holds for them: where each waits to
// come in, off-screen, and where its outline stands.
struct Piece {
    const game::PieceRow& row;
    float startX;
    eng::Vec2 outline;
    std::string_view name = row.piece;
    std::string_view arrival = row.arrival.name;    // the step that slides it in
    std::string_view handOver = row.handOver.name;  // the step that gives it to the player
    bool game::GameManager::*flag = row.flag;
    eng::Vec2 rest{row.waits.x, row.waits.y};
};

inline const Piece kPieces[] = {
    {game::kWallPieces[0], -10.4f, {-0.08f, -0.595f}}, {game::kWallPieces[1], 9.0f, {0.1f, -1.116f}},
    {game::kWallPieces[2], -9.0f, {-2.0f, -0.79f}},    {game::kWallPieces[3], 9.0f, {2.0f, -0.79f}},
    {game::kWallPieces[4], -11.1f, {-0.1f, 1.05f}},
};

// Level 7 started on its own, with the player's moves of this level.
class Level7 : public gametest::LevelTest {
protected:
    Level7() : LevelTest(7) {}

    bool inHand(std::string_view piece) { return obj(piece).get<game::s7_Drag1>() != nullptr; }

    // How many of the level's flags p1 ... p5 are set.
    int flagsSet() {
        int n = 0;
        for (const Piece& p : kPieces) n += gm().*p.flag ? 1 : 0;
        return n;
    }

    // Runs until `p` has been handed over and its handler has started.
    void waitForHandOver(const Piece& p) {
        ASSERT_TRUE(runUntil([&] { return watchFlags(), inHand(p.name); }, 3)) << p.name << " never handed over";
        stepWatching();
    }

    // Drags the piece onto its outline as a player does, once it is handed
    // over: down on it, half a second to the outline, up.
    void place(const Piece& p) {
        waitForHandOver(p);
        const eng::Vec2 start = h.aimAt(p.name);
        const eng::Vec2 end = gripFor(p.name, p.outline);
        const int n = 30;
        h.pressAt(start);
        stepWatching();
        for (int k = 1; k <= n; ++k) {
            h.moveTo(start + (end - start) * (static_cast<float>(k) / n));
            stepWatching();
        }
        h.release();
        stepWatching();
    }
    void placeAll() {
        for (const Piece& p : kPieces) place(p);
    }

    // The most flags of p1 ... p5 seen set at once in the frames that the
    // helpers above ran.
    int mostFlagsSet() const { return mostFlags_; }

    // The press point on the piece and the pointer spot that brings the
    // piece's position to `at` with the grip kept.
    eng::Vec2 gripFor(std::string_view piece, eng::Vec2 at) { return h.aimAt(piece) + (at - pos(piece).xy()); }

private:
    void watchFlags() { mostFlags_ = std::max(mostFlags_, flagsSet()); }
    void stepWatching() {
        h.step();
        watchFlags();
    }
    int mostFlags_ = 0;
};

}  // namespace level7test
