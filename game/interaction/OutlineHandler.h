#pragma once

#include <string>

#include "engine/content/FieldCodec.h"
#include "engine/core/Binding.h"
#include "game/interaction/LevelDragHandler.h"
#include "game/interaction/PieceTables.h"

namespace game {

// A handler for pieces that have an outline (the table's rows placed
// OnOutline): a faint copy of the piece, named like it with "a" appended,
// standing where it belongs. Picking the piece up freezes its pulse and shows
// the outline faintly; the first drag frame in which the piece lies within
// the tolerance of its outline snaps it in (the piece vanishes, the outline
// turns solid, the success cue plays and the level script is told). A
// release sends the piece back to `pos`, where it pulses slowly; one that
// carried it away first (a try that missed, not a tap) plays the gentle
// "try again" cue.
class OutlineDrag : public LevelDragHandler {
public:
    using LevelDragHandler::LevelDragHandler;

    // The rows this handler places.
    static bool places(const PieceRow& row) { return std::holds_alternative<OnOutline>(row.place); }

    eng::Object* o = nullptr;  // an editor reference that nothing uses

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    // The outline's position, while this piece's own flag is set.
    std::optional<eng::Vec2> placementTarget() const override;

    // The placement test and snap-in over every outline row whose flag is
    // set, in table order: `first_object` is placed when its world position
    // lies strictly within the tolerance of `second_object`'s on both axes.
    void place_sprites(const std::string& first_object, const std::string& second_object);

private:
    const PieceRow* ownRow() const;
    std::string outlineName() const { return object().name() + "a"; }
    bool anyFlagSet() const;
    void snapIn(const PieceRow& row, eng::Object& first, eng::Object& second);
};

// A level's outline handler is its class name plus its level's table:
//
//   class s9_Drag1 : public OutlineHandler<s9_Drag1> {
//   public:
//       static constexpr const char* className = "s9_Drag1";
//       static const DragTable table;  // dragTable<scene9>(kFurniturePieces, ...)
//   };
template <class T>
class OutlineHandler : public eng::Bound<T, OutlineDrag> {
public:
    OutlineHandler() : eng::Bound<T, OutlineDrag>(T::table) {}
    static void bind(eng::Binder<T>& b) { b.template field<eng::Object*>("o", &T::o); }
};

}  // namespace game
