#include "engine/graphics/ViewFit.h"

#include <cmath>

namespace eng {

namespace {

// The picture beyond the widest or the tallest shape: whole pixels, centred.
Rect picture(Vec2 screen) {
    if (screen.x > screen.y * kWidestAspect) {
        float w = std::round(screen.y * kWidestAspect);
        float x0 = std::floor((screen.x - w) / 2);
        return {x0, 0, x0 + w, screen.y};
    }
    if (screen.x < screen.y * kTallestAspect) {
        float h = std::round(screen.x / kTallestAspect);
        float y0 = std::floor((screen.y - h) / 2);
        return {0, y0, screen.x, y0 + h};
    }
    return {0, 0, screen.x, screen.y};
}

}  // namespace

ViewFit fitView(Vec2 screen, float stageHalfHeight) {
    const float stageHeight = 2 * stageHalfHeight;
    const float stageWidth = stageHeight * kStageAspect;
    if (!(screen.x > 0 && screen.y > 0 && stageHalfHeight > 0)) return {{}, {stageWidth, stageHeight}, 0};
    ViewFit fit;
    fit.picture = picture(screen);
    float w = fit.picture.width(), h = fit.picture.height();
    // Compared without dividing, so that a 1280 x 720 screen is exactly 16:9.
    if (w * 9 >= h * 16)
        fit.size = {stageHeight * w / h, stageHeight};
    else
        fit.size = {stageWidth, stageWidth * h / w};
    fit.pixelsPerUnit = h / fit.size.y;
    return fit;
}

}  // namespace eng
