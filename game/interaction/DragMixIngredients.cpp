#include "game/interaction/DragMixIngredients.h"

#include "engine/content/FieldCodec.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {
constexpr int kPlacedOrderShift = -50;

// Tiled sprites are sprites with the tiled flag here, so one lookup finds either.
void shiftOrders(eng::Object& o, int i) {
    if (auto* s = o.get<eng::Sprite>()) s->order += i;
    for (eng::Object* child : o.children())
        if (child->activeInHierarchy()) shiftOrders(*child, i);
}
}  // namespace

void DragMixIngredients::bind(eng::Binder<DragMixIngredients>& b) {
    b.field("myobj", &DragMixIngredients::myobj)
        .method("doBasicCollison", &DragMixIngredients::placeIfInside)
        .method("changeOrder", &DragMixIngredients::changeOrder);
}

bool DragMixIngredients::doBasicCollison() {
    if (!kMixingArea.contains(object().position())) return false;
    // Checked before anything changes, so a scene without the collider is
    // reported and left as it was.
    eng::Collider& collider = object().require<eng::Collider>("box collider");
    tintAlpha("Arrow", 0);
    setEnabled(false);
    collider.setEnabled(false);
    object().remove(*this);
    object().remove(collider);
    changeOrder(kPlacedOrderShift);
    return true;
}

void DragMixIngredients::changeOrder(int i) { shiftOrders(object(), i); }

}  // namespace game
