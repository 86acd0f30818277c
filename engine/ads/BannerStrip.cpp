/*
 * Places the banner along the top or bottom edge of the picture, first in screen pixels and then,
 * through the main camera, in world units.
 */
#include "engine/ads/BannerStrip.h"

#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"

namespace eng {

Rect bannerStrip(const Rect& picture, AdPosition position, float density) {
    // Rounding keeps whole pixels: density 1.25 gives 62.5, which becomes 63.
    float h = std::round(kBannerPoints * density);
    if (position == AdPosition::Top) return {picture.x0, picture.y1 - h, picture.x1, picture.y1};
    return {picture.x0, picture.y0, picture.x1, picture.y0 + h};
}

Rect bannerStripInWorld(const World& world, AdPosition position, float density) {
    const Camera* cam = mainCamera(world);
    if (!cam) return {};
    Rect px = bannerStrip(cam->fit().picture, position, density);
    Vec3 a = cam->screenToWorld({px.x0, px.y0, 0}), b = cam->screenToWorld({px.x1, px.y1, 0});
    return {a.x, a.y, b.x, b.y};
}

}  // namespace eng
