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

// The five pieces as the player meets them: where each waits once it has
// slid in, where its outline stands, and the hint arrow's spot.
struct Piece {
    const char* name;
    const char* arrival;   // the step that slides it in
    const char* handOver;  // the step that gives it to the player
    bool game::GameManager::*flag;
    float startX;  // off-screen, where it waits to come in
    eng::Vec2 rest;
    eng::Vec2 outline;
    eng::Vec2 arrow;
    const char* particle;
};

// clang-format off
inline constexpr Piece kPieces[] = {
    {"back", "step1", "step2", &game::GameManager::p1, -9.0f, {-2.59f, -2.44f}, {-0.08f, -0.595f}, {0.28f, 1.48f}, "prtt1"},
    {"front", "step3", "step4", &game::GameManager::p2, 9.0f, {2.74f, -2.48f}, {0.1f, -1.116f}, {0.28f, 1.21f}, "prtt2"},
    {"ls", "step5", "step6", &game::GameManager::p3, -9.0f, {-3.81f, -2.008f}, {-2.0f, -0.79f}, {-2.59f, 1.46f}, "prtt3"},
    {"rs", "step7", "step8", &game::GameManager::p4, 9.0f, {3.7669f, -1.8989f}, {2.0f, -0.79f}, {2.81f, 1.36f}, "prtt4"},
    {"roof", "step9", "step10", &game::GameManager::p5, -10.0f, {-1.56f, -2.419f}, {-0.1f, 1.05f}, {-0.05f, 1.38f}, "prtt5"},
};
// clang-format on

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
