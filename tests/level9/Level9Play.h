#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/graphics/Sprite.h"
#include "game/framework/GameManager.h"
#include "game/levels/level9/scene9.h"
#include "tests/support/LevelTest.h"

namespace level9test {

using gametest::Lines;

inline constexpr int kPieces = 19;
inline constexpr float kTableX = 0, kTableY = -2.24f;  // where every piece is handed over

// "b7", "prtt7": appended, since GCC 12 at -O3 takes `"b" + std::to_string(k)`
// for an overlapping copy (a false -Wrestrict).
inline std::string numbered(std::string_view prefix, int k) {
    std::string r(prefix);
    r += std::to_string(k);
    return r;
}
inline std::string piece(int k) { return numbered("b", k); }
inline std::string outline(int k) { return piece(k) + "a"; }

// Level 9 started on its own, as --scene 9 starts it: no house came along.
class Level9 : public gametest::LevelTest {
protected:
    Level9() : LevelTest(9, Begin::AfterStartUp) {}

    bool flag(int k) { return gm().*game::kFurniturePieces[k - 1].flag; }
    int flagsSet() {
        int n = 0;
        for (int k = 1; k <= kPieces; ++k) n += flag(k);
        return n;
    }
    game::s9_Drag1* handler(int k) { return obj(piece(k)).get<game::s9_Drag1>(); }

    // Runs until piece k is on the table with its handler started.
    void waitForPiece(int k) {
        ASSERT_TRUE(runUntil([&] { return flag(k); }, 3)) << piece(k) << " is never handed over";
        h.step();  // the handler's start-up
    }
    // Drags piece k from the table onto its outline, frame by frame; every
    // frame counts how many flags are set, the most of which is kept.
    void placePiece(int k) {
        waitForPiece(k);
        const eng::Vec3 to = pos(outline(k));
        const eng::Vec2 start = h.aimAt(piece(k));
        const eng::Vec2 end = start + (to - pos(piece(k))).xy();
        h.pressAt(start);
        stepCountingFlags();
        for (int i = 1; i <= 20; ++i) {
            h.moveTo(start + (end - start) * (static_cast<float>(i) / 20));
            stepCountingFlags();
        }
        h.release();
        stepCountingFlags();
    }
    void stepCountingFlags() {
        h.step();
        mostFlags = std::max(mostFlags, flagsSet());
    }

    int mostFlags = 0;
};

// Level 9 reached as a player reaches it: the house that level 8 built, kept
// alive with its parts and their looks, is there before the level loads.
class Level9WithHouse : public Level9 {
protected:
    void SetUp() override {
        eng::Object& house = w.create("zorbel");
        house.setPosition({0.28f, -0.1f, 0});
        for (const auto& [part, a] : {std::pair{"walls", 1.0f}, std::pair{"door", 1.0f}, std::pair{"gl", 0.0f}}) {
            eng::Object& p = w.create(part, &house);
            auto& s = p.add<eng::Sprite>();
            s.color = {0.9f, 0.5f, 0.2f, a};
        }
        house.keepAlive();
        Level9::SetUp();
    }
};

}  // namespace level9test
