#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/ads/TestAds.h"
#include "engine/core/Input.h"
#include "engine/platform/sdl/TextPainter.h"

namespace eng::sdl {

// The test advertisements as the player sees them: a banner strip labelled
// "Test advertisement" across the top or bottom, and the interstitial (or a
// video advertisement) as a full-screen card of the same label with a close
// button. While a card shows, it takes all pointer input; a release on its
// close button (or the back key) closes it.
class AdCards {
public:
    AdCards(TestAds& ads, bool visible) : ads_(ads), visible_(visible) {}

    // density: target pixels per window point (1 without a high-density display).
    void draw(SDL_Renderer* renderer, TextPainter& text, int width, int height, float density) const;
    // A digest of what draw() puts on screen: equal digests, equal pictures.
    uint64_t digest(int width, int height, float density) const;
    // Applies the cards to one frame's input (pixels, origin bottom-left).
    void route(InputState& input, int width, int height, float density);

    bool cardShowing() const { return visible_ && (ads_.interstitialShowing || ads_.videoShowing); }
    // The close button, in target pixels with SDL's orientation (y down).
    SDL_FRect closeButton(int width, int height, float density) const;
    int bannerHeight(float density) const;

private:
    TestAds& ads_;
    bool visible_;
};

}  // namespace eng::sdl
