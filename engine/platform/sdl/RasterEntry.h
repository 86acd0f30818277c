#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng::sdl::raster {

// One entry of the rasterised art, as it is kept on disk: the pixels of one
// SVG frame rasterised for one size, compressed, with what it takes to trust
// them again. Nothing here touches a file or SDL: the art store reads and
// writes whole entries through these functions, and so can anything that
// makes rasters ahead of time.
//
// Layout (integers little end first):
//
//   offset size
//      0    4   "HBR2"
//      4    4   width asked for   } the size the raster was made for
//      8    4   height asked for  }
//     12    4   width of the pixels   } what the rasteriser made of it: a
//     16    4   height of the pixels  } pixel or two off the size asked for
//     20    4   length of the body in bytes
//     24    8   XXH3 (64 bits) of the pixels as decompressed
//     32    -   the body: the pixels as one LZ4 block, rows top to bottom
//               without padding, each pixel 0xAARRGGBB little end first
//
// An entry is read only for the size it was made for; one that claims
// another size, more pixels than that size allows, a body of another length,
// or pixels whose checksum differs is refused before anything is allocated
// from what it claims.

inline constexpr size_t kHeaderBytes = 32;
// The sides a raster may have (the largest texture the front end makes is
// 4096 pixels a side).
inline constexpr int kLargestSide = 4096;
// How far the rasteriser's pixels may lie from the size asked for.
inline constexpr int kSlack = 2;

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;  // width * height, rows top to bottom
};

// Whether pixels of w x h may stand for a raster asked at askedW x askedH.
bool fits(int askedW, int askedH, int w, int h);

// The largest entry a raster asked at this size can make: a file longer than
// this is no entry for it, and need not be read to know it.
size_t largestEntry(int askedW, int askedH);

// The entry of w x h pixels (rows `pitch` bytes apart) made for askedW x
// askedH; empty when the sizes do not fit.
std::vector<std::byte> write(int askedW, int askedH, int w, int h, const void* pixels, size_t pitch);

// The pixels of an entry made for askedW x askedH; false, and why, when the
// bytes are no whole, sound entry for that size.
bool read(std::span<const std::byte> entry, int askedW, int askedH, Pixels& out, std::string& why);

}  // namespace eng::sdl::raster
