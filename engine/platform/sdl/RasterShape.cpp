/*
 * Scans an ARGB8888 surface for what lets drawing fill fewer pixels. shapeOf() checks the format,
 * then makes separate passes for the box of visible pixels, the single-colour opaque rows at the
 * top, which bandsOf() groups into bands, and the runs of fully opaque rows. The passes read the
 * alpha from the top byte of each pixel, which is why another format gives an empty shape.
 */
#include "engine/platform/sdl/RasterShape.h"

#include <algorithm>

namespace eng::sdl {

namespace {

constexpr int kMinFlatRows = 16;  // fewer are not worth quads of their own
// Rows of more colours than this are no gradient (each band is a quad).
constexpr int kMaxBands = 1024;

// The pitch counts bytes and may include padding, so the step to row y is taken on bytes before
// the cast to pixels.
const Uint32* rowOf(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

SDL_Rect visibleBox(const SDL_Surface* s) {
    int left = s->w, right = -1, top = s->h, bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = rowOf(s, y);
        int first = 0;
        while (first < s->w && (row[first] >> 24) == 0) ++first;
        if (first == s->w) continue;
        // This backward scan needs no bound: the row is known to hold a visible pixel at `first`.
        int last = s->w - 1;
        while ((row[last] >> 24) == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {0, 0, 0, 0};
    // One transparent texel more on each side: what filtering blends into the edge.
    left = std::max(0, left - 1), top = std::max(0, top - 1);
    // The border stops at the raster's edge: visible columns 0 to 9 of 20 give left 0, right 10
    // and a width of 11.
    right = std::min(s->w - 1, right + 1), bottom = std::min(s->h - 1, bottom + 1);
    return {left, top, right - left + 1, bottom - top + 1};
}

// The colours of the rows at the top that are each one opaque colour.
std::vector<Uint32> flatTop(const SDL_Surface* s) {
    std::vector<Uint32> colours;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = rowOf(s, y);
        Uint32 c = row[0];
        // The first row that is not flat ends the search, so the index in `colours` is also the
        // row number.
        if ((c >> 24) != 0xff || !std::all_of(row, row + s->w, [c](Uint32 p) { return p == c; })) break;
        colours.push_back(c);
    }
    return colours;
}

std::vector<RasterShape::Band> bandsOf(const std::vector<Uint32>& colours) {
    std::vector<RasterShape::Band> bands;
    if (colours.size() < static_cast<size_t>(kMinFlatRows)) return bands;
    for (size_t row = 0; row < colours.size();) {
        // Ten rows of one colour and then six of another give bands {0, 10} and {10, 6}, without a
        // gap between them.
        size_t end = row;
        while (end < colours.size() && colours[end] == colours[row]) ++end;
        Uint32 c = colours[row];
        bands.push_back({static_cast<int>(row),
                         static_cast<int>(end - row),
                         {static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), 255}});
        // Too many colours drop the whole list, not just the rest, so flatRows() is then 0.
        if (bands.size() > static_cast<size_t>(kMaxBands)) return {};
        row = end;
    }
    return bands;
}

std::vector<std::pair<int, int>> opaqueRowsOf(const SDL_Surface* s) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = rowOf(s, y);
        if (!std::all_of(row, row + s->w, [](Uint32 p) { return (p >> 24) == 0xff; })) continue;
        // A run's end is exclusive, so it equals y when the row above belongs to it: opaque rows
        // 3, 4 and 6 give (3, 5) and (6, 7).
        if (!runs.empty() && runs.back().second == y)
            runs.back().second = y + 1;
        else
            runs.emplace_back(y, y + 1);
    }
    return runs;
}

}  // namespace

RasterShape shapeOf(const SDL_Surface* argb) {
    RasterShape shape;
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || argb->w <= 0 || argb->h <= 0) return shape;
    shape.visible = visibleBox(argb);
    if (shape.visible.w > 0) shape.bands = bandsOf(flatTop(argb));
    shape.opaqueRows = opaqueRowsOf(argb);
    return shape;
}

}  // namespace eng::sdl
