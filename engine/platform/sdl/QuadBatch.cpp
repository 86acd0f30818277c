#include "engine/platform/sdl/QuadBatch.h"

#include <cmath>
#include <numbers>

namespace eng::sdl {

QuadBatch::QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    batching_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void QuadBatch::copy(SDL_Texture* texture, int texW, int texH, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                     SDL_FPoint center, bool flip) {
    if (!batching_ || texW <= 0 || texH <= 0) {
        // The plain copy on whole pixels: the software renderer's turned and
        // fractional copies go through slower paths even for no turn at all.
        if (angle == 0 && !flip) {
            SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                           static_cast<int>(dst.h)};
            SDL_RenderCopy(renderer_, texture, src, &whole);
        } else {
            SDL_RenderCopyExF(renderer_, texture, src, &dst, angle, &center,
                              flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        return;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    if (plain_ || texture != texture_ || blend != blend_) {
        flush();
        texture_ = texture;
        blend_ = blend;
    }
    SDL_Color tint{255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b);
    SDL_GetTextureAlphaMod(texture, &tint.a);

    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (src) {
        u0 = static_cast<float>(src->x) / static_cast<float>(texW);
        v0 = static_cast<float>(src->y) / static_cast<float>(texH);
        u1 = static_cast<float>(src->x + src->w) / static_cast<float>(texW);
        v1 = static_cast<float>(src->y + src->h) / static_cast<float>(texH);
    }
    if (flip) std::swap(u0, u1);
    // The corners about the pivot, turned clockwise on screen (y runs down).
    double turn = angle * std::numbers::pi / 180.0;
    auto c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
    float px = dst.x + center.x, py = dst.y + center.y;
    auto corner = [&](float x, float y, float u, float v) {
        float dx = x - px, dy = y - py;
        return SDL_Vertex{{px + dx * c - dy * s, py + dx * s + dy * c}, tint, {u, v}};
    };
    int first = static_cast<int>(vertices_.size());
    vertices_.push_back(corner(dst.x, dst.y, u0, v0));
    vertices_.push_back(corner(dst.x + dst.w, dst.y, u1, v0));
    vertices_.push_back(corner(dst.x + dst.w, dst.y + dst.h, u1, v1));
    vertices_.push_back(corner(dst.x, dst.y + dst.h, u0, v1));
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
}

void QuadBatch::fill(const SDL_FRect& rect, SDL_Color colour) {
    if (!plain_) {
        flush();
        plain_ = true;
    }
    int first = static_cast<int>(vertices_.size());
    vertices_.push_back({{rect.x, rect.y}, colour, {0, 0}});
    vertices_.push_back({{rect.x + rect.w, rect.y}, colour, {0, 0}});
    vertices_.push_back({{rect.x + rect.w, rect.y + rect.h}, colour, {0, 0}});
    vertices_.push_back({{rect.x, rect.y + rect.h}, colour, {0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
}

void QuadBatch::flush() {
    if (plain_ && !vertices_.empty()) {
        // Without a texture the renderer's own blend mode applies.
        SDL_BlendMode was = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(renderer_, &was);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        SDL_SetRenderDrawBlendMode(renderer_, was);
    } else if (!vertices_.empty()) {
        // SDL takes the texture's blend mode when the list is drawn, and the
        // copy that ends the batch may already have set the texture's next
        // one: the waiting copies keep the mode they were batched with.
        SDL_BlendMode now = blend_;
        SDL_GetTextureBlendMode(texture_, &now);
        if (now != blend_) SDL_SetTextureBlendMode(texture_, blend_);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        if (now != blend_) SDL_SetTextureBlendMode(texture_, now);
    }
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
    plain_ = false;
}

}  // namespace eng::sdl
