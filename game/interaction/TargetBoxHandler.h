#pragma once

#include "engine/core/Binding.h"
#include "game/interaction/LevelDragHandler.h"
#include "game/interaction/PieceTables.h"

namespace game {

// A handler for tools that must be brought into a fixed box of the world
// (the table's rows placed IntoBox). While held, the tool's tweens are
// paused and it is drawn at order 100; the first drag frame in which it lies
// inside a row's box (with that row's flag set) fixes it at the row's spot,
// calls the row's next step and removes the handler. A release outside sends
// the tool back to `pos`, with the gentle "try again" cue when the tool was
// carried away first.
class TargetBoxDrag : public LevelDragHandler {
public:
    using LevelDragHandler::LevelDragHandler;

    // The rows this handler places.
    static bool places(const PieceRow& row) { return std::holds_alternative<IntoBox>(row.place); }

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    // The centre of the box of the first row of this tool whose flag is set.
    std::optional<eng::Vec2> placementTarget() const override;

private:
    bool isPiece(const PieceRow& r) const { return places(r) && r.piece == object().name(); }
    bool hasStage() const;
    void fixInPlace(const PieceRow& r);
};

// A level's target-box handler is its class name plus its level's table:
//
//   class s5_Drag1 : public TargetBoxHandler<s5_Drag1> {
//   public:
//       static constexpr const char* className = "s5_Drag1";
//       static const DragTable table;  // dragTable<scene5>(kFoundationPieces, ...)
//   };
template <class T>
class TargetBoxHandler : public eng::Bound<T, TargetBoxDrag> {
public:
    TargetBoxHandler() : eng::Bound<T, TargetBoxDrag>(T::table) {}
    static void bind(eng::Binder<T>&) {}
};

}  // namespace game
