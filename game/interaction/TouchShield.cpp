/*
 * Keeps its object's collider enabled only while the panel's drawn rectangle overlaps the stage
 * around the main camera. Start-up insists on a panel and a collider. Each update then tests the
 * panel afresh, so nothing has to announce that it moved.
 */
#include "game/interaction/TouchShield.h"

#include <algorithm>

#include "engine/content/FieldCodec.h"
#include "engine/core/Fault.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/physics/Collider.h"

namespace game {

void TouchShield::bind(eng::Binder<TouchShield>& b) { b.field("panel", &TouchShield::panel); }

void TouchShield::start() {
    if (!panel) throw eng::Fault("TouchShield on \"" + object().name() + "\": field \"panel\" names no object");
    object().require<eng::Collider>("collider");
    // Settles the collider at once instead of leaving its scene state until the next update.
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
    eng::Vec2 size = sprite->drawnSize();
    eng::Vec2 pivot{0.5f, 0.5f};
    if (const eng::FrameInfo* f = eng::sprites(world()).info(sprite->frame)) pivot = f->pivot;
    eng::Affine m = panel->worldMatrix();
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    // All four corners are transformed, since a turned or mirrored panel can have its extremes at
    // any of them.
    for (float fx : {0.0f, 1.0f})
        for (float fy : {0.0f, 1.0f}) {
            eng::Vec3 p = m.apply({(fx - pivot.x) * size.x, (fy - pivot.y) * size.y, 0});
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    eng::Vec3 c = cam->object().position();
    float hh = cam->orthoSize, hw = hh * eng::kStageAspect;
    // Strict comparisons: with the camera at x 0 and hw 8, a panel from 8 to 12 only touches the
    // edge and is out.
    return x1 > c.x - hw && x0 < c.x + hw && y1 > c.y - hh && y0 < c.y + hh;
}

}  // namespace game
