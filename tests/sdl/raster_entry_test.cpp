// The art store's entry, read from bytes: what was written comes back, and
// every way an entry can be wrong is refused before anything is allocated
// from what it claims.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <random>

#include "engine/platform/sdl/RasterEntry.h"

using namespace eng::sdl;
using ::testing::HasSubstr;

namespace {

// The same seed gives the same pixels on each run. Random words barely compress, so an entry made
// from them keeps a body about as long as its raw pixels, which the faults that damage bytes deep
// inside the body rely on.
std::vector<uint32_t> noise(int w, int h, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (auto& p : px) p = random();
    return px;
}

// The asked size and the size of the pixels are passed separately, so a test can make them
// disagree. The pixels must be packed without padding, since the pitch is taken as w * 4 bytes.
std::vector<std::byte> entryOf(int askedW, int askedH, int w, int h, const std::vector<uint32_t>& px) {
    return raster::write(askedW, askedH, w, h, px.data(), static_cast<size_t>(w) * 4);
}

// Overwrites four bytes in place, lowest byte first whatever the machine's own order: 1350 (0x546)
// becomes 46 05 00 00. The faults below use it on the header: asked width and height at 4 and 8,
// the pixels' width and height at 12 and 16, the body's length at 20. The vector must already
// reach at + 4.
void putU32(std::vector<std::byte>& e, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) e[at + static_cast<size_t>(i)] = static_cast<std::byte>((v >> (8 * i)) & 0xff);
}

TEST(RasterEntry, GivesBackThePixelsItWasWrittenWith) {
    auto px = noise(40, 30);
    std::vector<std::byte> e = entryOf(40, 30, 40, 30, px);
    raster::Pixels got;
    std::string why;
    ASSERT_TRUE(raster::read(e, 40, 30, got, why)) << why;
    EXPECT_EQ(got.width, 40);
    EXPECT_EQ(got.height, 30);
    EXPECT_EQ(got.argb, px);

    // Rows of a surface with padding are written without it.
    std::vector<uint32_t> padded(static_cast<size_t>(41) * 30);
    // Copies 160 bytes, 40 pixels of 4, into rows 41 pixels apart, so the last column stays zero
    // and would show up in the result if the pitch were ignored.
    for (int y = 0; y < 30; ++y)
        std::memcpy(&padded[static_cast<size_t>(y) * 41], &px[static_cast<size_t>(y) * 40], 160);
    ASSERT_TRUE(raster::read(raster::write(40, 30, 40, 30, padded.data(), size_t{41} * 4), 40, 30, got, why)) << why;
    EXPECT_EQ(got.argb, px);

    // The rasteriser's extra pixel is kept: it is the same raster.
    ASSERT_TRUE(raster::read(entryOf(40, 30, 41, 30, noise(41, 30)), 40, 30, got, why)) << why;
    EXPECT_EQ(got.width, 41);
}

TEST(RasterEntry, FlatArtTakesAFractionOfItsPixels) {
    std::vector<uint32_t> sky(static_cast<size_t>(1350) * 765, 0xff7ec8f0u);
    // The raw pixels take 1350 * 765 * 4 = 4131000 bytes, so the entry must stay below 82620.
    EXPECT_LT(entryOf(1350, 765, 1350, 765, sky).size(), sky.size() * 4 / 50);
}

TEST(RasterEntry, PixelsThatDoNotFitTheSizeAskedForAreNotWritten) {
    // An empty vector is how a refusal to write shows. One pixel over the asked width is accepted
    // above, three over is not.
    EXPECT_TRUE(entryOf(40, 30, 4, 4, noise(4, 4)).empty());
    EXPECT_TRUE(entryOf(40, 30, 43, 30, noise(43, 30)).empty());
    EXPECT_TRUE(entryOf(5000, 10, 5000, 10, noise(5000, 10)).empty()) << "no raster is that large";
    EXPECT_TRUE(entryOf(0, 10, 1, 10, noise(1, 10)).empty());
}

// One way to spoil a good entry: spoil changes the bytes in place, and what also supplies the
// test's name.
struct Fault {
    const char* what;
    std::function<void(std::vector<std::byte>&)> spoil;
    // Only a part of the expected message, so a short one such as "does not" fits more than one
    // wording.
    const char* why;
};

// An entry of 64 x 48 noise, asked for at 64 x 48, spoilt one way each.
const Fault kFaults[] = {
    {"cut short", [](auto& e) { e.resize(e.size() - 1); }, "a body of"},
    {"cut inside its header", [](auto& e) { e.resize(20); }, "shorter than an entry's header"},
    {"empty", [](auto& e) { e.clear(); }, "shorter than an entry's header"},
    {"longer than written", [](auto& e) { e.push_back(std::byte{0}); }, "a body of"},
    {"another tag", [](auto& e) { e[3] = std::byte{'1'}; }, "no entry"},
    {"made for another size", [](auto& e) { putU32(e, 4, 1350); }, "made for 1350x48, not for the 64x48"},
    {"a 4x4 image under a size's name", [](auto& e) { putU32(e, 12, 4), putU32(e, 16, 4); },
     "pixels of 4x4 cannot stand for 64x48"},
    {"a header claiming 16384x16384",
     [](auto& e) { putU32(e, 4, 16384), putU32(e, 8, 16384), putU32(e, 12, 16384), putU32(e, 16, 16384); },
     "made for 16384x16384"},
    {"pixels claiming 16384x16384", [](auto& e) { putU32(e, 12, 16384), putU32(e, 16, 16384); },
     "pixels of 16384x16384 cannot stand for 64x48"},
    {"a side beyond 32 bits of int", [](auto& e) { putU32(e, 12, 0xffffffffu); }, "cannot stand for"},
    {"a body length past the end", [](auto& e) { putU32(e, 20, 0xffffffffu); }, "where the header says 4294967295"},
    {"the checksum of other pixels", [](auto& e) { e[24] ^= std::byte{1}; }, "the pixels' checksum does not match"},
    {"a block of zeros in the body", [](auto& e) { std::fill(e.begin() + 4000, e.begin() + 8000, std::byte{0}); },
     "does not"},
    {"one bit flipped in the body", [](auto& e) { e[e.size() / 2] ^= std::byte{0x10}; }, "does not"},
};

class SpoiltEntries : public ::testing::TestWithParam<Fault> {};

TEST_P(SpoiltEntries, AreRefusedWithTheReason) {
    std::vector<std::byte> e = entryOf(64, 48, 64, 48, noise(64, 48));
    // The raw pixels are 12288 bytes; the fault that zeroes bytes 4000 to 7999 would write past
    // the end of an entry shorter than 8000.
    ASSERT_GT(e.size(), 8000u);
    GetParam().spoil(e);
    raster::Pixels got;
    std::string why;
    EXPECT_FALSE(raster::read(e, 64, 48, got, why));
    EXPECT_THAT(why, HasSubstr(GetParam().why));
    EXPECT_TRUE(got.argb.empty());
}

// GoogleTest wants unique parameter names without spaces or punctuation, so "cut short" becomes
// "cutshort"; two faults must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Table, SpoiltEntries, ::testing::ValuesIn(kFaults), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// A tiny body cannot stand for many pixels: flat art compresses about 250
// times, no more, so a claim beyond that is refused before the pixels are
// allocated.
TEST(RasterEntry, ABodyTooSmallForItsPixelsIsRefusedBeforeDecompressing) {
    std::vector<uint32_t> flat(static_cast<size_t>(4096) * 4096, 0);
    std::vector<std::byte> e = entryOf(4096, 4096, 4096, 4096, flat);
    ASSERT_FALSE(e.empty());
    raster::Pixels got;
    std::string why;
    EXPECT_TRUE(raster::read(e, 4096, 4096, got, why)) << why << ": the most compressible raster still reads";
    e.resize(raster::kHeaderBytes + 100);
    // The stated length is made to agree with the shortened body, so the refusal comes from the
    // pixel count and not from a length mismatch.
    putU32(e, 20, 100);
    EXPECT_FALSE(raster::read(e, 4096, 4096, got, why));
    EXPECT_THAT(why, HasSubstr("a body of 100 bytes cannot hold 4096x4096 pixels"));
}

TEST(RasterEntry, TheLongestEntryOfASizeBoundsWhatIsRead) {
    EXPECT_LE(entryOf(64, 48, 66, 50, noise(66, 50)).size(), raster::largestEntry(64, 48));
    EXPECT_LT(raster::largestEntry(64, 48), 64u * 48 * 4 * 2);
    EXPECT_EQ(raster::largestEntry(16384, 16384), 0u) << "no entry of a size no raster has";
}

}  // namespace
