/*
 * Gathers successive copies that share a texture and blend mode into one SDL_RenderGeometry call.
 * copy() appends four corners and six indices to the waiting lists; flush() draws and empties
 * them. A change of texture or blend mode flushes first, so batched copies keep their order, and
 * the last run waits until flush() is called. With a software renderer, or one whose info cannot
 * be read, copy() draws at once instead.
 */
#include "engine/platform/sdl/QuadBatch.h"

#include <cmath>
#include <numbers>

#include "engine/platform/sdl/Color8.h"

namespace eng::sdl {

QuadBatch::QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    batching_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

void QuadBatch::copy(SDL_Texture* texture, int texW, int texH, const SDL_FRect& src, const SDL_FRect& dst, double angle,
                     SDL_FPoint center, bool flip, SDL_Color tint, SDL_BlendMode blend) {
    // A texture without a size goes this way too: the batch divides by texW and texH.
    if (!batching_ || texW <= 0 || texH <= 0) {
        sdl::tint(texture, tint);
        SDL_SetTextureBlendMode(texture, blend);
        SDL_Rect part{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                      static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
        bool whole = part.x == 0 && part.y == 0 && part.w == texW && part.h == texH;
        // The plain copy on whole pixels: the software renderer's turned and
        // fractional copies go through slower paths even for no turn at all.
        if (angle == 0 && !flip) {
            SDL_Rect onto{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                          static_cast<int>(dst.h)};
            SDL_RenderCopy(renderer_, texture, whole ? nullptr : &part, &onto);
        } else {
            SDL_RenderCopyExF(renderer_, texture, whole ? nullptr : &part, &dst, angle, &center,
                              flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        return;
    }
    if (texture != texture_ || blend != blend_) {
        flush();
        texture_ = texture;
        blend_ = blend;
    }
    auto w = static_cast<float>(texW), h = static_cast<float>(texH);
    float u0 = src.x / w, v0 = src.y / h, u1 = (src.x + src.w) / w, v1 = (src.y + src.h) / h;
    // Swapping u alone mirrors the picture and leaves the corners in place, so the turn is the
    // same with or without a flip.
    if (flip) std::swap(u0, u1);
    // The corners about the pivot, turned clockwise on screen (y runs down).
    double turn = angle * std::numbers::pi / 180.0;
    auto c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
    float px = dst.x + center.x, py = dst.y + center.y;
    auto corner = [&](float x, float y, float u, float v) {
        // At 90 degrees c is 0 and s is 1: a corner 10 right of the pivot (dx 10, dy 0) lands 10
        // below it.
        float dx = x - px, dy = y - py;
        return SDL_Vertex{{px + dx * c - dy * s, py + dx * s + dy * c}, tint, {u, v}};
    };
    int first = static_cast<int>(vertices_.size());
    vertices_.push_back(corner(dst.x, dst.y, u0, v0));
    vertices_.push_back(corner(dst.x + dst.w, dst.y, u1, v0));
    vertices_.push_back(corner(dst.x + dst.w, dst.y + dst.h, u1, v1));
    vertices_.push_back(corner(dst.x, dst.y + dst.h, u0, v1));
    // Two triangles share the diagonal from corner 0 to corner 2; the second quad, with first = 4,
    // adds 4, 5, 6, 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + k);
}

void QuadBatch::flush() {
    if (!vertices_.empty()) {
        // SDL takes the texture's blend mode when the list is drawn.
        SDL_SetTextureBlendMode(texture_, blend_);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
    // With no texture current, the next batched copy sets both texture and blend mode afresh.
    texture_ = nullptr;
}

}  // namespace eng::sdl
