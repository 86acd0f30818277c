#pragma once

#include <SDL.h>

#include "engine/ads/TestAds.h"
#include "engine/core/Input.h"
#include "engine/platform/sdl/TextPainter.h"
#include "engine/platform/sdl/View.h"

namespace eng::sdl {

// The test advertisements as the player sees them: a banner strip labelled
// "Test advertisement" across the top or bottom edge of the view
// (BannerStrip.h), and the interstitial (or a video advertisement) as a card
// over the whole view, of the same label, with a close button in the view's
// top right corner. While a card shows, it takes all pointer input; a
// release on its close button (or the back key) closes it.
class AdCards {
public:
    AdCards(TestAds& ads, bool visible) : ads_(ads), visible_(visible) {}

    // density: target pixels per window point (1 without a high-density display).
    void draw(SDL_Renderer* renderer, TextPainter& text, const View& view, float density) const;
    // Applies the cards to one frame's input (pixels, origin bottom-left).
    void route(InputState& input, const View& view, float density);

    bool cardShowing() const { return visible_ && (ads_.interstitialShowing || ads_.videoShowing); }
    // The close button, in target pixels with SDL's orientation (y down).
    SDL_FRect closeButton(const View& view, float density) const;
    // The banner's strip, in target pixels with SDL's orientation.
    SDL_FRect bannerStrip(const View& view, float density) const;

private:
    TestAds& ads_;
    bool visible_;
};

}  // namespace eng::sdl
