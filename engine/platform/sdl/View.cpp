/*
 * Builds the View for one target size from the world's main camera, or from the defaults when it
 * has none, then turns the fitted picture over into SDL's y-down pixels.
 */
#include "engine/platform/sdl/View.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ViewFit.h"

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
        v.background = cam->background;
    }
    ViewFit fit = fitView({width, height}, orthoSize);
    // Without a positive scale the picture, the middle and pixelsPerUnit keep their defaults;
    // size, center and background are already filled in.
    if (fit.pixelsPerUnit <= 0) return v;
    // The fit counts from the bottom; SDL from the top.
    v.picture = {fit.picture.x0, height - fit.picture.y1, fit.picture.x1, height - fit.picture.y0};
    v.middle = {(v.picture.x0 + v.picture.x1) / 2, (v.picture.y0 + v.picture.y1) / 2};
    v.pixelsPerUnit = fit.pixelsPerUnit;
    return v;
}

}  // namespace eng::sdl
