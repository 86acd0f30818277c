#include "game/interaction/TargetBoxHandler.h"

#include <algorithm>
#include <string>

namespace game {

namespace {
constexpr int kHeldOrder = 100;
}

bool TargetBoxDrag::hasStage() const {
    return std::ranges::any_of(table_.stages, [this](const TargetBoxStage& s) { return isPiece(s); });
}

std::optional<eng::Vec2> TargetBoxDrag::placementTarget() const {
    for (const auto& s : table_.stages)
        if (isPiece(s) && isSet(s.flag)) return eng::Vec2{(s.box.minX + s.box.maxX) / 2, (s.box.minY + s.box.maxY) / 2};
    return std::nullopt;
}

// The pick-up happens once per tool; a tool with several stages shows the
// arrow of each stage whose flag is set, in table order.
void TargetBoxDrag::onPointerDown() {
    takeOffset();
    if (hasStage()) {
        pauseTweens(object());
        setOrder(object(), kHeldOrder);
        playCue("click");
        for (const auto& s : table_.stages)
            if (isPiece(s) && isSet(s.flag)) showArrow(s.arrow);
    }
    ActionDownEvent.raise();
}

void TargetBoxDrag::fixInPlace(const TargetBoxStage& s) {
    log(std::string(s.logLine));
    object().setLocalPosition(s.spot);
    callLevelStep(s.step);
    setOrder(object(), sortOrder);
    removeHandlerFrom(object());
    clearFlag(s.flag);
    hideArrow(s.arrow.kind);
}

// Decided while the tool is dragged, not at release. Once fixed, the handler
// is removed and hears no further pointer calls.
void TargetBoxDrag::onPointerDrag() {
    followPointer();
    for (const auto& s : table_.stages) {
        if (isPiece(s) && s.box.contains(object().position()) && isSet(s.flag)) {
            fixInPlace(s);
            break;
        }
    }
    ActionMoveEvent.raise();
}

void TargetBoxDrag::onPointerUp() {
    showCursor();
    for (const auto& s : table_.stages) {
        if (!isPiece(s) || !isSet(s.flag)) continue;
        resumeTweens(object());
        sendBack();
        hideArrow(s.arrow.kind);
    }
    ActionUpEvent.raise();
}

}  // namespace game
