#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/platform/sdl/QuadBatch.h"
#include "engine/platform/sdl/RasterShape.h"

namespace eng {
class Text;
}

namespace eng::sdl {

class TextPainter;
struct View;

// One frame's drawing as a list, before any of it reaches the renderer:
// copies of (parts of) textures and texts, in order.
// Thrifty (a GPU renderer), it first goes through the list from the top
// down and leaves out what later opaque pixels hide wholly: the rows of the
// target that a later copy covers from edge to edge with opaque pixels (a
// backdrop's ground, the sky over the black), and it draws the rows of a copy
// whose pixels are all opaque without blending. Both leave every pixel as
// drawing all of it would.
class DrawList {
public:
    struct Copy {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;           // the texture's, in texels
        const RasterShape* shape = nullptr;  // what its pixels hold, when known
        bool nearest = false;                // sampled at the nearest texel
        SDL_FRect src{};                     // the part copied, in texels
        SDL_FRect dst{};                     // where it lands, in target pixels
        double angle = 0;                    // degrees, clockwise on screen, about `center`
        SDL_FPoint center{};                 // relative to dst
        bool flip = false;                   // mirrored left to right
        SDL_Color tint{255, 255, 255, 255};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };

    void clear() { commands_.clear(); }
    void copy(const Copy& c) { commands_.push_back({Kind::Copy, c, nullptr}); }
    void text(const Text& t) { commands_.push_back({Kind::Text, {}, &t}); }

    // Draws the list in order onto a target of width x height pixels.
    void draw(QuadBatch& batch, TextPainter& texts, const View& view, bool thrifty);

    size_t size() const { return commands_.size(); }

private:
    enum class Kind : uint8_t { Copy, Text };
    struct Command {
        Kind kind;
        Copy copy;
        const Text* text;
    };
    void cull(float width, float height);
    void keepRows(const Command& cmd, std::pair<float, float> extent, std::pair<int, int> rows,
                  const std::vector<std::pair<int, int>>& seen, const std::vector<std::pair<int, int>>& opaque);

    std::vector<Command> commands_, kept_;
};

}  // namespace eng::sdl
