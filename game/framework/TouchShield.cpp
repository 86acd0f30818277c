#include "game/framework/TouchShield.h"

#include "engine/content/FieldCodec.h"
#include "engine/core/Fault.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/Collider.h"

namespace game {

void TouchShield::bind(eng::Binder<TouchShield>& b) { b.field("panel", &TouchShield::panel); }

void TouchShield::start() {
    if (!panel) throw eng::Fault("TouchShield on \"" + object().name() + "\": field \"panel\" names no object");
    object().require<eng::Collider>("collider");
    update();
}

void TouchShield::update() {
    if (auto* box = object().get<eng::Collider>()) box->setEnabled(panel && panelInView());
}

// The panel's sprite rectangle, turned into the world, against the stage:
// a panel parked beside it, which a wide screen may see, guards nothing.
bool TouchShield::panelInView() const {
    const eng::Camera* cam = eng::mainCamera(world());
    const auto* sprite = panel->get<eng::Sprite>();
    if (!cam || !sprite || !panel->activeInHierarchy()) return false;
    return sprite->worldBounds().overlaps(cam->stageRect());
}

}  // namespace game
