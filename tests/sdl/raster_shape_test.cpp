#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/sdl/RasterShape.h"

using eng::sdl::RasterShape;
using eng::sdl::shapeOf;

namespace {

// An ARGB8888 surface whose pixel at (x, y) is paint(x, y).
struct Surface {
    SDL_Surface* s;
    Surface(int w, int h, const std::function<Uint32(int, int)>& paint)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch)[x] =
                    paint(x, y);
    }
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

bool operator==(SDL_Rect a, SDL_Rect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

// What shows: the box of the pixels that are not wholly transparent, one
// texel more on each side (what filtering blends in), within the raster.
TEST(RasterShape, TheVisibleBoxHoldsWhatShowsAndABorder) {
    Surface margins(40, 30, [](int x, int y) { return x >= 10 && x < 20 && y >= 5 && y < 25 ? 0x80ff0000u : 0u; });
    EXPECT_TRUE(shapeOf(margins.s).visible == (SDL_Rect{9, 4, 12, 22}));
    Surface edge(8, 8, [](int x, int) { return x == 0 ? 0xff000000u : 0u; });
    EXPECT_TRUE(shapeOf(edge.s).visible == (SDL_Rect{0, 0, 2, 8}));
    Surface clear(8, 8, [](int, int) { return 0u; });
    EXPECT_EQ(shapeOf(clear.s).visible.w, 0);
    EXPECT_TRUE(shapeOf(clear.s).bands.empty());
}

// A sky: rows of one opaque colour each at the top become runs of equal
// rows, as long as there are enough of them; the rest of the raster and
// translucent rows are not flat.
TEST(RasterShape, FlatRowsAtTheTopAreRunsOfOneColour) {
    // 20 rows in 4 colours of 5 rows, then hills.
    Surface sky(30, 40, [](int x, int y) {
        if (y < 20) return 0xff000000u | static_cast<Uint32>(0x10 * (y / 5 + 1)) << 8;
        return x < 15 ? 0xff00ff00u : 0xff0000ffu;
    });
    RasterShape shape = shapeOf(sky.s);
    ASSERT_EQ(shape.bands.size(), 4u);
    EXPECT_EQ(shape.flatRows(), 20);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(shape.bands[k].firstRow, 5 * k);
        EXPECT_EQ(shape.bands[k].rows, 5);
        EXPECT_EQ(shape.bands[k].colour.g, 0x10 * (k + 1));
        EXPECT_EQ(shape.bands[k].colour.a, 255);
    }
    Surface few(30, 40, [](int x, int y) { return y < 10 ? 0xff336699u : 0xff000000u | static_cast<Uint32>(x); });
    EXPECT_TRUE(shapeOf(few.s).bands.empty());
    Surface faint(30, 40, [](int, int y) { return y == 0 ? 0x80336699u : 0xff336699u; });
    EXPECT_TRUE(shapeOf(faint.s).bands.empty());
}

// The rows whose every pixel is opaque, as runs: a ground's grass below its
// ragged top edge.
TEST(RasterShape, OpaqueRowsAreFoundAsRuns) {
    Surface ground(20, 30, [](int x, int y) {
        if (y < 10) return 0u;
        if (y < 12) return x % 2 ? 0xff00aa00u : 0u;  // the blades of grass
        if (y == 20) return x == 3 ? 0x8000aa00u : 0xff00aa00u;
        return 0xff00aa00u;
    });
    RasterShape shape = shapeOf(ground.s);
    ASSERT_EQ(shape.opaqueRows.size(), 2u);
    EXPECT_EQ(shape.opaqueRows[0], (std::pair{12, 20}));
    EXPECT_EQ(shape.opaqueRows[1], (std::pair{21, 30}));
}
