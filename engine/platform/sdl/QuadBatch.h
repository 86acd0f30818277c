#pragma once

#include <SDL.h>

#include <vector>

namespace eng::sdl {

// Copies of one texture in a row reach a GPU renderer as one list of
// triangles instead of one draw call each: a frame of two hundred crates is
// a single call. Each copy keeps its own turn, mirror and tint (the tint rides
// on its corners). The software renderer draws each copy itself, through its
// exact copy paths, so there the batch passes every copy straight on.
class QuadBatch {
public:
    explicit QuadBatch(SDL_Renderer* renderer);
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Copies the part `src` (texels) of a texture of texW x texH texels onto
    // dst, turned by `angle` degrees clockwise about `center` (relative to
    // dst), mirrored left to right when `flip`, tinted by `tint` and blended
    // by `blend`. The software renderer takes `src` in whole texels.
    void copy(SDL_Texture* texture, int texW, int texH, const SDL_FRect& src, const SDL_FRect& dst, double angle,
              SDL_FPoint center, bool flip, SDL_Color tint, SDL_BlendMode blend);
    // Hands what waits to the renderer; before anything else draws.
    void flush();
    // Copies of one texture go as one list (a GPU renderer).
    bool batching() const { return batching_; }

private:
    SDL_Renderer* renderer_;
    bool batching_ = false;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng::sdl
