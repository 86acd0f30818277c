/*
 * Builds the mapping from world to pixels out of the main camera's position and orthoSize, half
 * the visible height: 3.2 on a target 640 pixels high gives 100 pixels per unit.
 */
#include "engine/platform/sdl/View.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

namespace eng::sdl {

View viewOf(const World& world, float width, float height) {
    View v;
    v.width = width;
    v.height = height;
    float orthoSize = 3.2f;
    if (const Camera* cam = mainCamera(world)) {
        orthoSize = cam->orthoSize;
        Vec3 p = cam->object().position();
        v.center = {p.x, p.y};
    }
    v.pixelsPerUnit = orthoSize > 0 ? height / (2 * orthoSize) : 1;
    return v;
}

}  // namespace eng::sdl
