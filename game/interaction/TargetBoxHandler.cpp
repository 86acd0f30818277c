#include "game/interaction/TargetBoxHandler.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
constexpr int kHeldOrder = 100;

const IntoBox& boxOf(const PieceRow& r) { return std::get<IntoBox>(r.place); }
}  // namespace

bool TargetBoxDrag::hasStage() const {
    return std::ranges::any_of(table_.rows, [this](const PieceRow& r) { return isPiece(r); });
}

std::optional<eng::Vec2> TargetBoxDrag::placementTarget() const {
    for (const PieceRow& r : table_.rows)
        if (isPiece(r) && isSet(r.flag)) {
            const TargetBox& b = boxOf(r).box;
            return eng::Vec2{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
        }
    return std::nullopt;
}

// The pick-up happens once per tool; a tool with several rows shows the
// arrow of each row whose flag is set, in table order.
void TargetBoxDrag::onPointerDown() {
    takeOffset();
    if (hasStage()) {
        pauseTweens(object());
        setOrder(object(), kHeldOrder);
        playCue("click");
        for (const PieceRow& r : table_.rows)
            if (isPiece(r) && isSet(r.flag)) showArrow(r.arrow);
    }
    ActionDownEvent.raise();
}

void TargetBoxDrag::fixInPlace(const PieceRow& r) {
    log(std::string(boxOf(r).logLine));
    object().setLocalPosition(boxOf(r).spot);
    callLevelStep(table_.stepAfter(r));
    setOrder(object(), sortOrder);
    removeHandlerFrom(object());
    clearFlag(r.flag);
    hideArrow(r.arrow.kind);
}

// Decided while the tool is dragged, not at release. Once fixed, the handler
// is removed and hears no further pointer calls.
void TargetBoxDrag::onPointerDrag() {
    followPointer();
    for (const PieceRow& r : table_.rows) {
        if (isPiece(r) && boxOf(r).box.contains(object().position()) && isSet(r.flag)) {
            fixInPlace(r);
            break;
        }
    }
    ActionMoveEvent.raise();
}

void TargetBoxDrag::onPointerUp() {
    showCursor();
    const bool missed = carriedAway();
    bool sentBack = false;
    for (const PieceRow& r : table_.rows) {
        if (!isPiece(r) || !isSet(r.flag)) continue;
        resumeTweens(object());
        sendBack();
        hideArrow(r.arrow.kind);
        sentBack = true;
    }
    if (sentBack && missed) tryAgain();
    ActionUpEvent.raise();
}

}  // namespace game
