#pragma once

#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Steps.h"
#include "game/framework/GameManager.h"
#include "game/interaction/HintArrow.h"

namespace game {

// A piece flag of the progress record: &GameManager::p3. It is true while the
// piece has been handed to the player and is not yet in place.
using PieceFlag = bool GameManager::*;

// A rectangle of the world; every bound is exclusive.
struct TargetBox {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;

    constexpr bool contains(eng::Vec3 p) const { return minX < p.x && p.x < maxX && minY < p.y && p.y < maxY; }
};

// One stage of a target-box handler: a tool that must be brought into a fixed
// box. A tool may have several stages (the level 1 hammer has three), told
// apart by their flags.
struct TargetBoxStage {
    std::string_view piece;    // object name of the tool: "hammer"
    PieceFlag flag;            // &GameManager::p1
    HintArrow arrow;           // shown at pointer down while the flag is set
    TargetBox box;             // tested on the tool's world position
    eng::Vec3 spot;            // local position the tool is fixed at on success
    std::string_view logLine;  // written to the debug log on success
    eng::Step step;            // level step called on success: &scene1::hammer1
};

// The level script is the class of the steps, on the object of its name.
struct TargetBoxTable {
    std::span<const TargetBoxStage> stages;
};

// One piece of an outline handler. Its outline is the object named like the
// piece with "a" appended; it is placed when it lies strictly within
// kOutlineTolerance of the outline on both axes.
struct OutlinePiece {
    std::string_view piece;     // object name: "b1"
    PieceFlag flag;             // &GameManager::p1
    HintArrow arrow;            // shown at pointer down while the flag is set
    std::string_view particle;  // burst on placement; empty: none
    eng::Step step;             // level step called on placement: &scene9::step39
};

// The level script is the class of the steps, on the object of its name.
struct OutlineTable {
    float pickUpAlpha;  // outline alpha while the piece is held (0.5 or 0.3)
    std::span<const OutlinePiece> pieces;
};

inline constexpr float kOutlineTolerance = 0.4f;  // world units, on each axis

}  // namespace game
