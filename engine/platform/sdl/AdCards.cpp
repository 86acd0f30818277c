#include "engine/platform/sdl/AdCards.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/FrameDigest.h"

namespace eng::sdl {

namespace {

constexpr const char* kLabel = "Test advertisement";
constexpr float kBannerPoints = 50;  // the smart banner's height on a phone
constexpr float kClosePoints = 48;   // a finger-sized close button

void fill(SDL_Renderer* r, SDL_FRect rect, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &rect);
}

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
        float d = static_cast<float>(i) - static_cast<float>(n - 1) / 2;
        SDL_RenderDrawLineF(r, x0 + d, y0, x1 + d, y1);
        SDL_RenderDrawLineF(r, x0 + d, y1, x1 + d, y0);
    }
}

}  // namespace

int AdCards::bannerHeight(float density) const { return static_cast<int>(std::lround(kBannerPoints * density)); }

SDL_FRect AdCards::closeButton(int width, int /*height*/, float density) const {
    float side = kClosePoints * density, margin = 12 * density;
    return {static_cast<float>(width) - side - margin, margin, side, side};
}

void AdCards::draw(SDL_Renderer* r, TextPainter& text, int width, int height, float density) const {
    if (!visible_) return;
    float w = static_cast<float>(width), h = static_cast<float>(height);
    const SDL_Color ink{40, 40, 48, 255}, paper{246, 246, 240, 255}, edge{120, 120, 130, 255};
    if (ads_.bannerShown) {
        float bh = static_cast<float>(bannerHeight(density));
        SDL_FRect strip{0, ads_.bannerPosition == AdPosition::Top ? 0 : h - bh, w, bh};
        fill(r, strip, paper);
        frame(r, strip, edge, std::max(1.0f, density));
        text.drawLabel(kLabel, w / 2, strip.y + bh / 2, bh * 0.45f, ink, false);
    }
    if (!cardShowing()) return;
    fill(r, {0, 0, w, h}, {20, 20, 28, 235});
    SDL_FRect card{w * 0.08f, h * 0.08f, w * 0.84f, h * 0.84f};
    fill(r, card, paper);
    frame(r, card, edge, 2 * density);
    const char* label = ads_.interstitialShowing ? kLabel : "Test video advertisement";
    text.drawLabel(label, w / 2, h / 2, h * 0.08f, ink, true);
    SDL_FRect close = closeButton(width, height, density);
    fill(r, close, ink);
    cross(r, close, paper, 3 * density);
}

uint64_t AdCards::digest(int width, int height, float density) const {
    FrameDigest d;
    d.add(visible_).add(ads_.bannerShown).add(static_cast<int>(ads_.bannerPosition)).add(ads_.interstitialShowing);
    return d.add(ads_.videoShowing).add(width).add(height).add(density).value();
}

void AdCards::route(InputState& input, int width, int height, float density) {
    if (!cardShowing()) return;
    SDL_FRect close = closeButton(width, height, density);
    SDL_FPoint at{input.pointer.x, static_cast<float>(height) - input.pointer.y};
    bool onClose = SDL_PointInFRect(&at, &close);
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
