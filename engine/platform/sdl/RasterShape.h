#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

namespace eng::sdl {

// What a raster's pixels hold that drawing can use to fill fewer pixels:
// the box of the pixels that show (a sprite's transparent margins need not be
// copied), and the rows at its top that are each one opaque colour (a sky's
// gradient), which quads of plain colour draw without reading a texel.
struct RasterShape {
    // Rows of one and the same opaque colour, next to each other.
    struct Band {
        int firstRow = 0, rows = 0;
        SDL_Color colour{};
    };

    // The pixels that are not fully transparent and a border of one texel
    // around them (within the raster): what a copy filtered or turned in any
    // way can take from the texture. Empty when nothing shows.
    SDL_Rect visible{0, 0, 0, 0};
    // The flat rows from the top, in order, covering rows 0 to flatRows() - 1;
    // empty when the top is not flat for long enough to be worth the quads.
    std::vector<Band> bands;
    // Runs of rows (first, end) in which every pixel is opaque, in order: what
    // the copy hides of whatever lies below it, and needs no blending.
    std::vector<std::pair<int, int>> opaqueRows;

    int flatRows() const { return bands.empty() ? 0 : bands.back().firstRow + bands.back().rows; }
};

// Reads the shape of an ARGB8888 surface.
RasterShape shapeOf(const SDL_Surface* argb);

}  // namespace eng::sdl
