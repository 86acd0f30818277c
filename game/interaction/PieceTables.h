#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Steps.h"
#include "engine/tween/Ease.h"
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

// A piece placed on its outline: the object named like the piece with "a"
// appended, standing where it belongs. It is placed when it lies strictly
// within kOutlineTolerance of the outline on both axes (OutlineHandler.h).
struct OnOutline {
    std::string_view particle;  // burst on placement; empty: none
};
inline constexpr float kOutlineTolerance = 0.4f;  // world units, on each axis

// A tool brought into a fixed box of the world (TargetBoxHandler.h).
struct IntoBox {
    TargetBox box;             // tested on the tool's world position
    eng::Vec3 spot;            // local position the tool is fixed at
    std::string_view logLine;  // written to the debug log when it is fixed
};

// Where a piece waits for the player once it has come in (world units); {}
// for where the level's pieces all wait (PieceArrival::at).
struct WaitSpot {
    float x = 0, y = 0;
    bool given = false;
    constexpr WaitSpot() = default;
    constexpr WaitSpot(float px, float py) : x(px), y(py), given(true) {}
};

// One piece of a drag level, as its script and its drag handler both read
// it. The script's arrival step brings the piece in and calls its hand-over
// step, which gives it to the player (SceneScript::arrive, handOver); the
// handler places it, then calls `placed`, or the next row's arrival when
// `placed` is empty: the next piece comes. The same piece may have several
// rows (level 1's hammer is placed three times), told apart by their flags.
struct PieceRow {              // NOLINT(clang-analyzer-optin.performance.Padding): the columns as the tables read
    eng::StepName arrival;     // "step1": brings the piece in
    eng::StepName handOver;    // "step2": the log line, the drag handler and the flag
    std::string_view piece;    // the object: "back"
    WaitSpot waits;            // where it waits, and where a release sends it back
    std::string_view logLine;  // written as it is handed over
    PieceFlag flag;            // set by the hand-over, cleared by the placement
    HintArrow arrow;           // shown while it is held with its flag set
    std::variant<OnOutline, IntoBox> place;
    eng::StepName placed = "";  // the step called on placement; empty: the next row's arrival
};

// How a level's pieces come in: one move from where each is to where it
// waits, pulsing on the way or not; a tool coming back may first resume the
// tweens it was frozen with.
struct PieceArrival {
    float seconds = 1;
    eng::Ease ease = eng::Ease::Linear;
    bool pulse = true;
    bool resume = false;
    WaitSpot at;  // where every piece waits whose row names no spot
};

// A drag level's table: its script (the class of the row steps, on the
// object of its name), its rows, how they come in, and how faint an outline
// shows while its piece is held. Made by dragTable, which checks it.
struct DragTable {
    std::string_view script;
    std::span<const PieceRow> rows;
    PieceArrival arrival;
    float pickUpAlpha = 0.3f;

    // The step that follows the placement of `row` (a row of this table).
    eng::Step stepAfter(const PieceRow& row) const {
        std::string_view name = row.placed.name;
        if (name.empty()) name = (&row + 1)->arrival.name;
        return eng::Step::unchecked(script, name);
    }
};

namespace detail {
template <class Script>
consteval bool isStepOf(std::string_view name) {
    for (const auto& s : Script::steps)
        if (s.name == name) return true;
    return false;
}
}  // namespace detail

// The table of Script's drag level, checked when compiled: every arrival,
// hand-over and `placed` step is a step of Script, the last row names the
// step that follows it, and every piece knows where it waits.
template <class Script, size_t N>
consteval DragTable dragTable(const PieceRow (&rows)[N], PieceArrival arrival, float pickUpAlpha = 0.3f) {
    for (const PieceRow& r : rows) {
        if (!detail::isStepOf<Script>(r.arrival.name) || !detail::isStepOf<Script>(r.handOver.name))
            throw "a row's arrival or hand-over is not a step of the level script";
        if (!r.placed.name.empty() && !detail::isStepOf<Script>(r.placed.name))
            throw "a row's placed step is not a step of the level script";
        if (!r.waits.given && !arrival.at.given) throw "a row names no spot to wait at, and the table none either";
    }
    if (rows[N - 1].placed.name.empty()) throw "the last row names no step to follow it";
    return {Script::className, rows, arrival, pickUpAlpha};
}

}  // namespace game
