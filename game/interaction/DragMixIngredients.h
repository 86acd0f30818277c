#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Math.h"
#include "game/interaction/DragMechanics.h"
#include "game/interaction/PieceTables.h"

namespace game {

// An ingredient that follows the finger (the plain pointer mechanics) until a
// step asks `doBasicCollison`; inside the mixing area it is then fixed there:
// the hint arrow hides, the ingredient loses its handler and its collider and
// drops 50 sorting places behind. A released ingredient stays where it was
// dropped.
class DragMixIngredients : public eng::Bound<DragMixIngredients, DragMechanics> {
public:
    static constexpr const char* className = "DragMixIngredients";
    static void bind(eng::Binder<DragMixIngredients>& b);

    // The mixing area, world units, every bound exclusive.
    static constexpr TargetBox kMixingArea{1.16f, 2.31f, 0.67f, 2.55f};

    eng::Vec3 pos;                 // the ingredient's local position at start-up
    eng::Object* myobj = nullptr;  // an editor reference that nothing uses

    void start() override { pos = object().localPosition(); }

    // True when the ingredient was inside the area and has been fixed there;
    // outside it, nothing changes. The handler and collider go at the end of
    // the frame.
    bool doBasicCollison();
    // Adds `i` to the sorting order of the sprite of the ingredient and of each
    // of its active descendants; objects without a sprite are skipped.
    void changeOrder(int i);

private:
    void placeIfInside() { doBasicCollison(); }
};

}  // namespace game
