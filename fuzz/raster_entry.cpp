// The art store's entry reader, on bytes as they might lie in the cache
// folder: a refused entry says why in one clear line; one that is read has
// pixels of a size that may stand for the size asked for, and writing them
// again gives an entry that reads back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/sdl/RasterEntry.h"
#include "fuzz/FuzzCheck.h"

namespace raster = eng::sdl::raster;

namespace {

uint32_t u32At(const uint8_t* data, size_t size, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4 && at + i < size; ++i) v |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    return v;
}

// The size the store would ask for: the one the entry names, so that the
// reader gets past its first checks, within the sizes the store asks for.
int asked(uint32_t side) { return static_cast<int>(side % (raster::kLargestSide + 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const std::byte> entry(reinterpret_cast<const std::byte*>(data), size);
    int askedW = asked(u32At(data, size, 4)), askedH = asked(u32At(data, size, 8));
    raster::Pixels px;
    std::string why;
    if (!raster::read(entry, askedW, askedH, px, why)) {
        fuzzcheck::clearRefusal(why, "");
        if (!px.argb.empty()) fuzzcheck::fault("a refused entry left pixels behind", why);
        return 0;
    }
    std::string shown = std::to_string(px.width) + "x" + std::to_string(px.height);
    if (!raster::fits(askedW, askedH, px.width, px.height))
        fuzzcheck::fault("pixels that cannot stand for the size asked for", shown);
    if (px.argb.size() != static_cast<size_t>(px.width) * static_cast<size_t>(px.height))
        fuzzcheck::fault("a pixel count that is not the size's", shown);
    if (size > raster::largestEntry(askedW, askedH))
        fuzzcheck::fault("an entry read that is longer than any of its size", shown);
    std::vector<std::byte> again =
        raster::write(askedW, askedH, px.width, px.height, px.argb.data(), static_cast<size_t>(px.width) * 4);
    raster::Pixels back;
    if (!raster::read(again, askedW, askedH, back, why) || back.argb != px.argb)
        fuzzcheck::fault("pixels that do not survive being written again", shown + ": " + why);
    return 0;
}
