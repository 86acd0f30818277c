#include "game/interaction/OutlineHandler.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr int kPickedOrder = 400;  // the moment the piece is touched
constexpr int kHeldOrder = 200;    // while it is dragged

bool withinTolerance(eng::Vec3 piece, eng::Vec3 outline) {
    return piece.x > outline.x - kOutlineTolerance && piece.y > outline.y - kOutlineTolerance &&
           piece.x < outline.x + kOutlineTolerance && piece.y < outline.y + kOutlineTolerance;
}
}  // namespace

const PieceRow* OutlineDrag::ownRow() const {
    for (const PieceRow& row : table_.rows)
        if (places(row) && row.piece == object().name()) return &row;
    return nullptr;
}

std::optional<eng::Vec2> OutlineDrag::placementTarget() const {
    const PieceRow* row = ownRow();
    const eng::Object* outline = row && isSet(row->flag) ? world().tryFind(outlineName()) : nullptr;
    if (!outline) return std::nullopt;
    eng::Vec3 p = outline->position();
    return eng::Vec2{p.x, p.y};
}

bool OutlineDrag::anyFlagSet() const {
    return std::ranges::any_of(table_.rows, [this](const PieceRow& p) { return places(p) && isSet(p.flag); });
}

void OutlineDrag::onPointerDown() {
    stopTweens(object());  // the pulse freezes at its current scale
    takeOffset();
    setOrder(object(), kPickedOrder);
    tintAlpha(outlineName(), table_.pickUpAlpha);
    if (const PieceRow* row = ownRow()) {
        pauseTweens(object());
        setOrder(object(), kHeldOrder);
        playCue("click");
        if (isSet(row->flag)) showArrow(row->arrow);
    }
    ActionDownEvent.raise();
}

void OutlineDrag::onPointerDrag() {
    followPointer();
    if (anyFlagSet()) place_sprites(object().name(), outlineName());
    ActionMoveEvent.raise();
}

void OutlineDrag::place_sprites(const std::string& first_object, const std::string& second_object) {
    if (removed()) return;  // already placed in this frame
    for (const PieceRow& row : table_.rows) {
        if (!places(row) || !isSet(row.flag)) continue;
        eng::Object& first = find(first_object);
        eng::Object& second = find(second_object);
        if (withinTolerance(first.position(), second.position())) {
            snapIn(row, first, second);
            return;
        }
    }
}

// The order matters to the level scripts: the step runs with the piece
// hidden and the outline shown, and before the flag is cleared.
void OutlineDrag::snapIn(const PieceRow& row, eng::Object& first, eng::Object& second) {
    removeHandlerFrom(first);
    tintAlpha(first, 0);
    tintAlpha(second, 1);
    if (std::string_view particle = std::get<OnOutline>(row.place).particle; !particle.empty()) burst(particle);
    playCue("tasksound");
    setOrder(object(), 0);
    callLevelStep(table_.stepAfter(row));
    clearFlag(row.flag);
    hideArrow(row.arrow.kind);
}

void OutlineDrag::onPointerUp() {
    showCursor();
    tintAlpha(outlineName(), 0);
    const bool missed = carriedAway();
    sendBack();
    pulse(object(), {.seconds = 1.1f});  // slower than the 0.5 s one that the scripts use
    if (const PieceRow* row = ownRow(); row && isSet(row->flag)) {
        resumeTweens(object());
        hideArrow(row->arrow.kind);
        if (missed) tryAgain();
    }
    ActionUpEvent.raise();
}

}  // namespace game
