#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Steps.h"
#include "game/interaction/DragMechanics.h"
#include "game/interaction/PieceTables.h"

namespace game {

// What the level drag handlers add to the pointer mechanics: the level's
// table, the piece's resting place and sorting order taken at start-up, the
// hint arrows, the piece flags and the call into the level script.
class LevelDragHandler : public DragMechanics {
public:
    using Row = PieceRow;  // what a level's script hands a piece over by (SceneScript::handOver)

    explicit LevelDragHandler(const DragTable& table) : table_(table) {}

    eng::Vec3 pos;      // the piece's world position when the handler started
    int sortOrder = 0;  // the piece sprite's sorting order when the handler started

    void start() override;

    // Which of its piece's places is open now: the rows of this piece, in
    // table order, counted from 1 (level 1's hammer has three); the first
    // whose flag is set. Nothing while the piece is not the player's.
    std::optional<int> openStage() const;

    // Show the hint arrow of that kind bobbing from (pX, pY) (world units).
    void downArrow(float pX, float pY) { showArrow({ArrowKind::Down, pX, pY}); }
    void leftArrow(float pX, float pY) { showArrow({ArrowKind::Left, pX, pY}); }
    void rightArrow(float pX, float pY) { showArrow({ArrowKind::Right, pX, pY}); }

protected:
    // Hides the arrow, stops its bobbing, drops its old effects, puts it at
    // the spot and attaches a fresh effect, which starts bobbing from there
    // at its start-up (the next frame); then shows it.
    void showArrow(const HintArrow& arrow);
    void hideArrow(ArrowKind kind) { tintAlpha(arrowObjectName(kind), 0); }

    bool isSet(PieceFlag flag) const { return gm().*flag; }
    void clearFlag(PieceFlag flag) { gm().*flag = false; }

    // Calls `step` directly on the level script of its class, carried by the
    // object of the same name ("scene9" carries scene9). A fault inside the
    // step, a missing script or a missing step is logged (naming the piece,
    // the script and the step) and does not stop the caller: the placement
    // still clears its flag, so no flag is left set for a later level.
    void callLevelStep(eng::Step step);

    // Removes the handler of this handler's class from `piece` (at the end of
    // the frame, so the current pointer call runs to its end).
    void removeHandlerFrom(eng::Object& piece);

    // Puts the piece back where the handler started, at its sorting order.
    void sendBack();

    // Whether the piece has been carried away from where it waits (by more
    // than a finger's wobble): a release then is a try that missed its place,
    // not a tap.
    bool carriedAway() const;
    // The gentle "try again" of a piece let go away from its place: the cue
    // "tryagain", soft and unlike the pick-up's click. A scene without the
    // cue stays silent here.
    void tryAgain();

    const DragTable& table_;
};

}  // namespace game
