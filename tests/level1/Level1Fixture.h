#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/Collider.h"
#include "game/framework/GameManager.h"
#include "game/levels/level1/scene1.h"
#include "tests/support/LevelTest.h"

namespace level1test {

// A spot inside each stage's box on the house: where a player drops the tool.
inline constexpr eng::Vec2 kHammerDrop1{-3.2f, 0.5f};
inline constexpr eng::Vec2 kHammerDrop2{-1.8f, 0.5f};
inline constexpr eng::Vec2 kHammerDrop3{-0.3f, 0.5f};
inline constexpr eng::Vec2 kDrillDrop{0.4f, -1.0f};
// Where the hammer waits for the player: its rows of the level's table.
inline constexpr eng::Vec3 kHammerRest{game::kTools[0].waits.x, game::kTools[0].waits.y, 0};

// Level 1 as a player meets it, with the player's moves of this level.
class Level1 : public gametest::LevelTest {
protected:
    explicit Level1(eng::Vec2 screen = {1280, 720}) : LevelTest(1, Begin::BeforeStartUp, screen) {}

    // Lines of the drag handler and the hand-overs ("hammer1 drag", "drill
    // debug").
    std::vector<std::string> handOverLines() const {
        std::vector<std::string> r;
        for (const auto& l : h.logLines())
            if (l.ends_with(" drag") || l.ends_with(" debug")) r.push_back(l);
        return r;
    }

    void tapBallWhenIn() {
        h.stepSeconds(1.2);
        h.tap("ball");
        ballTapped_ = true;
    }
    void dropHammerAt(eng::Vec2 spot) { h.drag("hammer", spot, 0.5); }

    // Plays on, as a player would, until scene1's step `method` has been
    // called: taps the ball once, and drops each tool on the house as soon
    // as it has been handed over (its flag set and its handler attached).
    void playUntil(std::string_view method, double limitSeconds = 40) {
        // The drop spot of each of the level's tool rows (game::kTools), in order.
        static constexpr eng::Vec2 kDrops[] = {kHammerDrop1, kHammerDrop2, kHammerDrop3, kDrillDrop};
        static_assert(std::size(kDrops) == std::size(game::kTools));
        if (!ballTapped_) tapBallWhenIn();
        for (int i = 0; i < static_cast<int>(limitSeconds / h.dt()); ++i) {
            if (called(method)) return;
            for (size_t k = 0; k < std::size(game::kTools); ++k) {
                const game::PieceRow& t = game::kTools[k];
                if (gm().*t.flag && w.tryFind(t.piece) && w.find(t.piece).get<game::DragScene1>()) {
                    h.drag(t.piece, kDrops[k], 0.5);
                    break;
                }
            }
            h.step();
        }
        ASSERT_TRUE(called(method)) << "scene1." << method << " never came";
    }

private:
    bool ballTapped_ = false;
};

}  // namespace level1test
