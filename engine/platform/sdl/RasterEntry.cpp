/*
 * Packs a raster's pixels into one self-checking block of bytes and unpacks it again. write()
 * strips the row padding, brings the pixels to little-endian order, compresses them and fills in
 * the header with the sizes, the body length and a checksum. read() goes the other way, with the
 * cheap header checks first, then decompression, then the checksum. Both rely on fits() for which
 * sizes are allowed, and both hash the pixels in the entry's byte order, so an entry reads the
 * same on machines of either endianness.
 */
#include "engine/platform/sdl/RasterEntry.h"

#include <lz4.h>
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace eng::sdl::raster {

namespace {

constexpr std::array<char, 4> kTag = {'H', 'B', 'R', '2'};
// LZ4 gives back at most 255 bytes for each byte of a block (and a few more
// for the smallest): a body that would need more is no LZ4 block, and is
// refused before its pixels are allocated.
constexpr size_t kMostExpansion = 255;
constexpr size_t kSmallestBlock = 64;

// Shifts rather than a memcpy of the integer, so the bytes come out low end first on any machine
// and `at` needs no alignment.
void putU32(std::byte* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::byte>((v >> (8 * i)) & 0xff);
}

uint32_t getU32(const std::byte* at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::to_integer<uint32_t>(at[i]) << (8 * i);
    return v;
}

void putU64(std::byte* at, uint64_t v) {
    putU32(at, static_cast<uint32_t>(v));
    putU32(at + 4, static_cast<uint32_t>(v >> 32));
}

uint64_t getU64(const std::byte* at) { return getU32(at) | (static_cast<uint64_t>(getU32(at + 4)) << 32); }

bool sideInRange(int side) { return side >= 1 && side <= kLargestSide + kSlack; }

// The factors are widened before multiplying. The largest raster, 4098 x 4098, makes 67,174,416
// bytes, which also fits the int that LZ4 takes.
size_t pixelBytes(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; }

// The pixels in the entry's byte order (0xAARRGGBB little end first), in place.
void toLittleEnd(std::vector<uint32_t>& px) {
    // A full byte reversal, 0x11223344 to 0x44332211, so applying it twice gives the pixels back.
    // On a little-endian machine nothing is done.
    if constexpr (std::endian::native == std::endian::big)
        for (uint32_t& p : px) p = (p >> 24) | ((p >> 8) & 0xff00) | ((p << 8) & 0xff0000) | (p << 24);
}

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

// Asked for 100x50, widths 98 to 102 and heights 48 to 52 pass. The range checks come first, so
// the subtractions cannot overflow, and a side of 0 is refused even where the slack would reach
// it.
bool fits(int askedW, int askedH, int w, int h) {
    return askedW >= 1 && askedH >= 1 && askedW <= kLargestSide && askedH <= kLargestSide && sideInRange(w) &&
           sideInRange(h) && std::abs(w - askedW) <= kSlack && std::abs(h - askedH) <= kSlack;
}

size_t largestEntry(int askedW, int askedH) {
    // Passing the asked size as its own pixel size tests just the asked sides. The 0 returned for
    // a bad size is below any header, so no file length can pass for it.
    if (!fits(askedW, askedH, askedW, askedH)) return 0;
    size_t most = pixelBytes(askedW + kSlack, askedH + kSlack);
    return kHeaderBytes + static_cast<size_t>(LZ4_compressBound(static_cast<int>(most)));
}

std::vector<std::byte> write(int askedW, int askedH, int w, int h, const void* pixels, size_t pitch) {
    // A pitch shorter than a row of pixels would make the copy below run from one row into the
    // next and past the last.
    if (!fits(askedW, askedH, w, h) || pitch < static_cast<size_t>(w) * 4) return {};
    // The rows without their padding, in the entry's byte order.
    std::vector<uint32_t> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(rows.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    static_cast<const char*>(pixels) + static_cast<size_t>(y) * pitch, static_cast<size_t>(w) * 4);
    // Must come before both the compression and the checksum, since read() hashes what it
    // decompresses before swapping it back.
    toLittleEnd(rows);
    const int raw = static_cast<int>(pixelBytes(w, h));
    // Sized for LZ4's worst case, so that pixels that do not compress still fit; the entry is cut
    // to the real length afterwards.
    std::vector<std::byte> entry(kHeaderBytes + static_cast<size_t>(LZ4_compressBound(raw)));
    int body = LZ4_compress_default(reinterpret_cast<const char*>(rows.data()),
                                    reinterpret_cast<char*>(entry.data() + kHeaderBytes), raw,
                                    static_cast<int>(entry.size() - kHeaderBytes));
    if (body <= 0) return {};
    entry.resize(kHeaderBytes + static_cast<size_t>(body));
    std::memcpy(entry.data(), kTag.data(), kTag.size());
    putU32(entry.data() + 4, static_cast<uint32_t>(askedW));
    putU32(entry.data() + 8, static_cast<uint32_t>(askedH));
    putU32(entry.data() + 12, static_cast<uint32_t>(w));
    putU32(entry.data() + 16, static_cast<uint32_t>(h));
    putU32(entry.data() + 20, static_cast<uint32_t>(body));
    putU64(entry.data() + 24, XXH3_64bits(rows.data(), static_cast<size_t>(raw)));
    return entry;
}

bool read(std::span<const std::byte> entry, int askedW, int askedH, Pixels& out, std::string& why) {
    if (entry.size() < kHeaderBytes) {
        why = "shorter than an entry's header (" + std::to_string(entry.size()) + " bytes)";
        return false;
    }
    const std::byte* head = entry.data();
    if (std::memcmp(head, kTag.data(), kTag.size()) != 0) {
        why = "no entry (its first bytes are not \"HBR2\")";
        return false;
    }
    // Compared as they are written: a side too large for an int is no side.
    uint32_t aw = getU32(head + 4), ah = getU32(head + 8), pw = getU32(head + 12), ph = getU32(head + 16);
    // The asked sides are checked before their casts: -1 would turn into 4294967295 and could
    // match a header holding that value.
    if (askedW < 1 || askedH < 1 || aw != static_cast<uint32_t>(askedW) || ah != static_cast<uint32_t>(askedH)) {
        why = "made for " + std::to_string(aw) + "x" + std::to_string(ah) + ", not for the " +
              sizeText(askedW, askedH) + " asked for";
        return false;
    }
    // Bounded while still unsigned, so that the casts to int handed to fits() keep their value.
    if (pw > static_cast<uint32_t>(kLargestSide + kSlack) || ph > static_cast<uint32_t>(kLargestSide + kSlack) ||
        !fits(askedW, askedH, static_cast<int>(pw), static_cast<int>(ph))) {
        why = "pixels of " + std::to_string(pw) + "x" + std::to_string(ph) + " cannot stand for " +
              sizeText(askedW, askedH);
        return false;
    }
    const int w = static_cast<int>(pw), h = static_cast<int>(ph);
    const size_t body = getU32(head + 20), raw = pixelBytes(w, h);
    // Exact equality refuses both a body cut short and one with bytes after its end.
    if (body != entry.size() - kHeaderBytes) {
        why = "a body of " + std::to_string(entry.size() - kHeaderBytes) + " bytes where the header says " +
              std::to_string(body);
        return false;
    }
    // For 100x100 pixels (40,000 bytes) the body needs at least 157 bytes: 156 could give 156 *
    // 255 + 64 = 39,844 at most.
    if (raw > body * kMostExpansion + kSmallestBlock) {
        why = "a body of " + std::to_string(body) + " bytes cannot hold " + sizeText(w, h) + " pixels";
        return false;
    }
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    // The output is capped at `raw`: a block that would give more fails with a negative result,
    // and one that gives less shows in the count.
    int made = LZ4_decompress_safe(reinterpret_cast<const char*>(head + kHeaderBytes),
                                   reinterpret_cast<char*>(px.data()), static_cast<int>(body), static_cast<int>(raw));
    if (made < 0 || static_cast<size_t>(made) != raw) {
        why = "the body does not decompress to " + sizeText(w, h) + " pixels";
        return false;
    }
    if (XXH3_64bits(px.data(), raw) != getU64(head + 24)) {
        why = "the pixels' checksum does not match";
        return false;
    }
    toLittleEnd(px);  // back to the machine's order: the same swap
    // `out` is first written here, so a refused entry leaves the caller's pixels as they were.
    out = {w, h, std::move(px)};
    return true;
}

}  // namespace eng::sdl::raster
