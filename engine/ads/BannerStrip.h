#pragma once

#include "engine/ads/Ads.h"
#include "engine/core/Math.h"

namespace eng {

class World;

// Where the advertisement banner lies: the smart banner's height (50 points
// on a phone) across the whole width of the view, on its top or bottom
// edge. It follows the view's edge at every shape of screen; on a screen
// beyond 21:9 or 4:3 that is the edge of the picture, not of the screen
// (ViewFit.h).
inline constexpr float kBannerPoints = 50;

// Screen pixels (origin bottom-left) of the strip on a screen whose view
// fills `picture`; `density` is pixels per point (1 without a high-density
// display). The strip's height is a whole number of pixels.
Rect bannerStrip(const Rect& picture, AdPosition position, float density);

// The same strip in world units, through the world's main camera on the
// world's screen; an empty rectangle when the world has no camera.
Rect bannerStripInWorld(const World& world, AdPosition position, float density = 1);

}  // namespace eng
