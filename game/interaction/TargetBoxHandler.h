#pragma once

#include "engine/core/Binding.h"
#include "game/interaction/LevelDragHandler.h"
#include "game/interaction/PieceTables.h"

namespace game {

// A handler for tools that must be brought into a fixed box of the world.
// While held, the tool's tweens are paused and it is drawn at order 100; the
// first drag frame in which it lies inside a stage's box (with that stage's
// flag set) fixes it at the stage's spot, calls the stage's step and removes
// the handler. A release outside sends the tool back to `pos`.
class TargetBoxDrag : public LevelDragHandler {
public:
    explicit TargetBoxDrag(const TargetBoxTable& table) : table_(table) {}

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    // The centre of the box of the first stage of this tool whose flag is set.
    std::optional<eng::Vec2> placementTarget() const override;

private:
    bool isPiece(const TargetBoxStage& s) const { return s.piece == object().name(); }
    bool hasStage() const;
    void fixInPlace(const TargetBoxStage& s);

    const TargetBoxTable& table_;
};

// A level's target-box handler is its class name plus its table:
//
//   class s5_Drag1 : public TargetBoxHandler<s5_Drag1> {
//   public:
//       static constexpr const char* className = "s5_Drag1";
//       static const TargetBoxTable table;  // defined with its stages in the .cpp
//   };
template <class T>
class TargetBoxHandler : public eng::Bound<T, TargetBoxDrag> {
public:
    TargetBoxHandler() : eng::Bound<T, TargetBoxDrag>(T::table) {}
    static void bind(eng::Binder<T>&) {}
};

}  // namespace game
