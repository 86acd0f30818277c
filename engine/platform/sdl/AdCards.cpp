/*
 * Draws the test advertisements over the game's picture and, while a card is up, keeps the input
 * from the game. Both draw and route go by the flags in ads_, and closing a card clears them, so
 * the next draw leaves it out. Drawing counts y from the top and input from the bottom, so route
 * flips the pointer before it tests the button. Button and hit test share closeButton, so they
 * agree only if both get the same view and density.
 */
#include "engine/platform/sdl/AdCards.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/BannerStrip.h"

namespace eng::sdl {

namespace {

constexpr const char* kLabel = "Test advertisement";
constexpr float kClosePoints = 48;  // a finger-sized close button

void fill(SDL_Renderer* r, SDL_FRect rect, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &rect);
}

// The four bars lie inside the rectangle and overlap at its corners, where a translucent colour
// would show twice as strong.
void frame(SDL_Renderer* r, SDL_FRect rect, SDL_Color c, float thickness) {
    fill(r, {rect.x, rect.y, rect.w, thickness}, c);
    fill(r, {rect.x, rect.y + rect.h - thickness, rect.w, thickness}, c);
    fill(r, {rect.x, rect.y, thickness, rect.h}, c);
    fill(r, {rect.x + rect.w - thickness, rect.y, thickness, rect.h}, c);
}

// A thick cross: a stack of diagonal lines.
void cross(SDL_Renderer* r, SDL_FRect box, SDL_Color c, float thickness) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    float inset = box.w * 0.28f;
    float x0 = box.x + inset, y0 = box.y + inset, x1 = box.x + box.w - inset, y1 = box.y + box.h - inset;
    int n = std::max(1, static_cast<int>(std::lround(thickness)));
    for (int i = 0; i < n; ++i) {
        // Spreads the lines evenly about the middle: shifts of -1, 0, 1 for three, -0.5 and 0.5
        // for two.
        float d = static_cast<float>(i) - static_cast<float>(n - 1) / 2;
        SDL_RenderDrawLineF(r, x0 + d, y0, x1 + d, y1);
        SDL_RenderDrawLineF(r, x0 + d, y1, x1 + d, y0);
    }
}

}  // namespace

SDL_FRect AdCards::closeButton(const View& view, float density) const {
    // At density 2 the button is 96 pixels wide and 24 from the picture's edges.
    float side = kClosePoints * density, margin = 12 * density;
    return {view.picture.x1 - side - margin, view.picture.y0 + margin, side, side};
}

SDL_FRect AdCards::bannerStrip(const View& view, float density) const {
    // The strip counts from the bottom, SDL from the top.
    Rect picture{view.picture.x0, view.height - view.picture.y1, view.picture.x1, view.height - view.picture.y0};
    Rect s = eng::bannerStrip(picture, ads_.bannerPosition, density);
    // The strip's upper edge becomes SDL's top: in a view 800 high, a strip from 100 to 150 above
    // the bottom starts at 800 - 150 = 650.
    return {s.x0, view.height - s.y1, s.width(), s.height()};
}

void AdCards::draw(SDL_Renderer* r, TextPainter& text, const View& view, float density) const {
    if (!visible_) return;
    const Rect& v = view.picture;
    float w = v.width(), h = v.height(), cx = (v.x0 + v.x1) / 2, cy = (v.y0 + v.y1) / 2;
    const SDL_Color ink{40, 40, 48, 255}, paper{246, 246, 240, 255}, edge{120, 120, 130, 255};
    if (ads_.bannerShown) {
        SDL_FRect strip = bannerStrip(view, density);
        fill(r, strip, paper);
        frame(r, strip, edge, std::max(1.0f, density));
        text.drawLabel(kLabel, cx, strip.y + strip.h / 2, strip.h * 0.45f, ink, false);
    }
    if (!cardShowing()) return;
    // Covers the whole view, also what lies outside the picture, and the banner drawn before it.
    fill(r, {0, 0, view.width, view.height}, {20, 20, 28, 235});
    SDL_FRect card{v.x0 + w * 0.08f, v.y0 + h * 0.08f, w * 0.84f, h * 0.84f};
    fill(r, card, paper);
    frame(r, card, edge, 2 * density);
    // With both flags set the interstitial's label wins; closing clears the two together.
    const char* label = ads_.interstitialShowing ? kLabel : "Test video advertisement";
    text.drawLabel(label, cx, cy, h * 0.08f, ink, true);
    SDL_FRect close = closeButton(view, density);
    fill(r, close, ink);
    cross(r, close, paper, 3 * density);
}

void AdCards::route(InputState& input, const View& view, float density) {
    if (!cardShowing()) return;
    SDL_FRect close = closeButton(view, density);
    SDL_FPoint at{input.pointer.x, view.height - input.pointer.y};
    bool onClose = SDL_PointInFRect(&at, &close);
    // Where the press began does not matter, only where it is let go. The code below still runs in
    // the closing frame, so the release that closes the card does not also reach the game.
    if ((input.pointerUp && onClose) || input.backReleased) {
        ads_.interstitialShowing = false;
        ads_.videoShowing = false;
    }
    // The game sees nothing of the input that went to the card.
    input.pointerDown = input.pointerUp = input.pointerHeld = false;
    input.touches.clear();
    input.backReleased = false;
}

}  // namespace eng::sdl
