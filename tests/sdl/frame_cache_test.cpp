#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SdlTestSupport.h"
#include "engine/platform/sdl/FrameCache.h"
#include "engine/platform/sdl/RasterEntry.h"
#include "engine/platform/sdl/RasterStore.h"

using namespace eng;
using namespace sdltest;

namespace {

// A software renderer on a small surface: what the cache rasterises for.
class Cache : public ::testing::Test {
protected:
    // The renderer draws into the surface's own memory, which lets a test read the result without
    // a window. Errors go into a list, so a test can count them as well as read them.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer) << SDL_GetError();
        cache = std::make_unique<sdl::FrameCache>(renderer, [this](const std::string& l) { errors.push_back(l); });
        square = {"t/square", {1, 1}, {0.5f, 0.5f}, dir.write("square.svg", svg(100, 100, "#ffffff")).string()};
        wide = {"t/wide", {2, 0.5f}, {0.5f, 0.5f}, dir.write("wide.svg", svg(200, 50, "#ffffff")).string()};
    }
    void TearDown() override {
        // The order matters: the cache's textures belong to the renderer, and the renderer draws
        // on the surface, so each goes before what it depends on.
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    testsupport::ScratchFolder dir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::FrameCache> cache;
    std::vector<std::string> errors;
    FrameInfo square, wide;
};

TEST_F(Cache, RasterisesAtTheSizeOnScreenRoundedUp) {
    cache->setPixelsPerUnit(100);
    auto img = cache->image(0, square, 1);
    ASSERT_TRUE(img.texture);
    EXPECT_EQ(img.width, 100);
    EXPECT_EQ(img.height, 100);
    auto w = cache->image(1, wide, 1);
    EXPECT_EQ(w.width, 200);
    EXPECT_EQ(w.height, 50);

    cache->setPixelsPerUnit(112.5f);  // 720 pixels high
    // 1 unit at 112.5 pixels is rounded up to 113, so the raster is not smaller than its place on
    // screen.
    img = cache->image(0, square, 1);
    EXPECT_EQ(img.width, 113);
    EXPECT_EQ(img.height, 113);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Cache, RestingSizesAreExactAndManySizesShareQuarterOctaveBuckets) {
    cache->setPixelsPerUnit(100);
    auto base = cache->image(0, square, 1);
    EXPECT_EQ(base.width, 100) << "a sprite at rest is copied pixel for pixel";
    EXPECT_EQ(cache->image(0, square, 1).texture, base.texture);
    auto swollen = cache->image(0, square, 1.1f);
    EXPECT_EQ(swollen.width, 110);
    cache->image(0, square, 1.2f);
    cache->image(0, square, 1.3f);
    // Scales 1, 1.1, 1.2 and 1.3 have each made a texture of their own, and the repeated request
    // at 1 made none.
    EXPECT_EQ(cache->textureCount(), 4u);
    // A frame shown at many sizes (a pulse) takes the buckets from here on:
    // 100 * 2^(1/4) = 118.9, rounded up (SDL_image may add one more pixel),
    // never smaller than it is shown.
    auto pulsing = cache->image(0, square, 1.05f);
    EXPECT_GE(pulsing.width, 119);
    EXPECT_LE(pulsing.width, 120);
    // 107 pixels also fall below the 118.9 bucket, so this shares the texture made for 105.
    EXPECT_EQ(cache->image(0, square, 1.07f).texture, pulsing.texture);
    EXPECT_EQ(cache->image(0, square, 1.1f).texture, swollen.texture) << "an exact size made before is still used";
    EXPECT_EQ(cache->textureCount(), 5u);
}

TEST_F(Cache, ANewDensityRasterisesAgain) {
    cache->setPixelsPerUnit(100);
    cache->image(0, square, 1);
    cache->image(0, square, 2);
    cache->setPixelsPerUnit(200);  // the window moved to a high-density display
    // A new density empties the cache, so a texture taken from it earlier must not be used after
    // the change.
    EXPECT_EQ(cache->textureCount(), 0u);
    auto img = cache->image(0, square, 1);
    EXPECT_EQ(img.width, 200);
}

TEST_F(Cache, HugeScalesStayWithinTheTextureLimit) {
    cache->setPixelsPerUnit(100);
    // Unlimited, this would be 2 * 100 * 500 = 100000 by 25000 pixels. Both sides have to shrink
    // by the same factor, or the 4 to 1 shape checked below would be lost.
    auto img = cache->image(1, wide, 500);
    ASSERT_TRUE(img.texture);
    EXPECT_LE(img.width, 4096);
    EXPECT_LE(img.height, 4096);
    EXPECT_NEAR(static_cast<double>(img.width) / img.height, 4.0, 0.1);
}

// A frame's file is read when the frame is first drawn: one that cannot be
// is reported then, once, naming the frame and the file, and draws nothing.
TEST_F(Cache, ABrokenFileIsReportedOnceWhenFirstDrawnNamingTheFile) {
    struct Case {
        const char* what;
        std::string file;
    };
    std::vector<Case> cases{{"missing", (dir.path() / "missing.svg").string()},
                            {"not svg", dir.write("junk.svg", "this is not an image").string()},
                            {"empty", dir.write("empty.svg", "").string()}};
    SpriteCatalogue catalogue;
    for (const auto& c : cases) catalogue.add({c.what, {1, 1}, {0.5f, 0.5f}, c.file});
    cache->setPixelsPerUnit(100);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(cache->image(static_cast<int>(i), *catalogue.info(static_cast<int>(i)), 1).texture);
        ASSERT_EQ(errors.size(), i + 1);
        EXPECT_NE(errors[i].find(cases[i].file), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find(cases[i].what), std::string::npos) << errors[i];
        EXPECT_FALSE(cache->image(static_cast<int>(i), *catalogue.info(static_cast<int>(i)), 2).texture);
    }
    EXPECT_EQ(errors.size(), cases.size());  // drawing them again tells nothing new
}

// A file that is whole XML but draws nothing (its shapes broken, or none)
// is told once, naming its file, where it is first rasterised.
TEST_F(Cache, AnSvgWhoseRasterIsEmptyIsReportedOnceAndDrawsNothing) {
    FrameInfo blank{"t/blank",
                    {1, 1},
                    {0.5f, 0.5f},
                    dir.write("blank.svg", svg(100, 100, "", "<g><path d=\"not a path\"/></g>")).string()};
    cache->setPixelsPerUnit(100);
    EXPECT_FALSE(cache->image(0, blank, 1).texture);
    EXPECT_FALSE(cache->image(0, blank, 2).texture);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "art: frame \"t/blank\": cannot load \"" + blank.file +
                             "\": its 100x100 raster is wholly transparent (a drawing that is broken, or none)");
    // A tiny raster may lose a thin drawing to rounding: it is not judged.
    FrameInfo speck{"t/speck", {0.05f, 0.05f}, {0.5f, 0.5f}, dir.write("speck.svg", svg(5, 5, "", "<g/>")).string()};
    cache->image(1, speck, 1);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Cache, FrameMadeInCodeIsAPlainRectangle) {
    cache->setPixelsPerUnit(100);
    FrameInfo f{"fx/dot", {1, 1}, {0.5f, 0.5f}, ""};
    EXPECT_TRUE(cache->image(5, f, 1).texture);
    EXPECT_TRUE(errors.empty());
}

// The pixel at the middle of a texture, as a copy of it onto the surface shows it.
Uint32 middleOf(SDL_Renderer* renderer, SDL_Surface* surface, const sdl::FrameCache::Image& img) {
    // Clearing to opaque black first removes what an earlier call drew. The image has to fit the
    // 64 x 64 surface for its middle to be readable.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect whole{0, 0, img.width, img.height};
    SDL_RenderCopy(renderer, img.texture, nullptr, &whole);
    // SDL may hold drawing commands back, so the pixels are read only after presenting.
    SDL_RenderPresent(renderer);
    // The pitch counts bytes, so the row is found on a byte pointer and only then read as 32-bit
    // pixels.
    const auto* row =
        static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(img.height / 2) * surface->pitch;
    return reinterpret_cast<const Uint32*>(row)[img.width / 2];
}

// A later run draws the raster an earlier run kept; a file edited since, or
// an entry spoilt, is rasterised from the file again.
TEST_F(Cache, AStoreKeepsRastersBetweenRunsAndAnEditedFileIsRasterisedAgain) {
    namespace fs = std::filesystem;
    fs::path store = dir.path() / "store";
    FrameInfo dot{"t/dot", {0.32f, 0.32f}, {0.5f, 0.5f}, dir.write("dot.svg", svg(32, 32, "#ffffff")).string()};
    auto run = [&] {
        auto c = std::make_unique<sdl::FrameCache>(
            renderer, [this](const std::string& l) { errors.push_back(l); }, store);
        c->setPixelsPerUnit(100);
        return c;
    };
    auto entryOf = [&] {
        std::vector<fs::path> entries;
        for (const auto& f : fs::directory_iterator(store))
            if (f.path().extension() == ".raster") entries.push_back(f.path());
        return entries;
    };
    auto first = run();
    EXPECT_EQ(middleOf(renderer, surface, first->image(0, dot, 1)), 0xffffffffu);
    first.reset();
    ASSERT_EQ(entryOf().size(), 1u);
    // What the store holds is what the next run draws: a sound entry of red
    // pixels under the same key and size shows red.
    fs::path entry = entryOf()[0];
    auto putEntry = [&](const std::vector<std::byte>& bytes) {
        std::ofstream(entry, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    std::vector<uint32_t> red(size_t{32} * 32, 0xffff0000u);
    std::vector<std::byte> redEntry = sdl::raster::write(32, 32, 32, 32, red.data(), size_t{32} * 4);
    putEntry(redEntry);
    EXPECT_EQ(middleOf(renderer, surface, run()->image(0, dot, 1)), 0xffff0000u);
    // The same entry with one pixel's byte changed is refused and made again.
    redEntry.back() ^= std::byte{1};
    putEntry(redEntry);
    EXPECT_EQ(middleOf(renderer, surface, run()->image(0, dot, 1)), 0xffffffffu) << "a spoilt entry";

    dir.write("dot.svg", svg(32, 32, "#0000ff"));
    EXPECT_EQ(middleOf(renderer, surface, run()->image(0, dot, 1)), 0xff0000ffu) << "an edited file";
    for (const auto& e : entryOf()) fs::resize_file(e, 100);
    EXPECT_EQ(middleOf(renderer, surface, run()->image(0, dot, 1)), 0xff0000ffu) << "an entry cut short";
    EXPECT_TRUE(errors.empty());
}

// Rasters shipped with the game stand in for rasterising: a sound one is
// drawn as it is (red pixels under the file's key and size show red) and
// nothing more is kept for it; a spoilt one, or one of an edited file, is
// rasterised from the file and left where it is.
TEST_F(Cache, AShippedRasterIsDrawnAndLeftAsItIs) {
    namespace fs = std::filesystem;
    fs::path shipped = dir.path() / "shipped", store = dir.path() / "store";
    fs::create_directories(shipped);
    std::string svgText = svg(32, 32, "#ffffff");
    FrameInfo dot{"t/dot", {0.32f, 0.32f}, {0.5f, 0.5f}, dir.write("dot.svg", svgText).string()};
    std::vector<uint32_t> red(size_t{32} * 32, 0xffff0000u);
    std::vector<std::byte> entry = sdl::raster::write(32, 32, 32, 32, red.data(), size_t{32} * 4);
    fs::path file = shipped / (sdl::RasterStore::keyOf({svgText.begin(), svgText.end()}) + "-32x32.raster");
    auto put = [&](const std::vector<std::byte>& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    put(entry);
    auto run = [&] {
        auto c = std::make_unique<sdl::FrameCache>(
            renderer, [this](const std::string& l) { errors.push_back(l); }, store, shipped);
        c->setPixelsPerUnit(100);
        return c;
    };
    EXPECT_EQ(middleOf(renderer, surface, run()->image(0, dot, 1)), 0xffff0000u);
    EXPECT_TRUE(!fs::exists(store) || fs::is_empty(store)) << "nothing kept for what was shipped";
    entry.back() ^= std::byte{1};
    put(entry);
    EXPECT_EQ(middleOf(renderer, surface, run()->image(0, dot, 1)), 0xffffffffu) << "a spoilt shipped raster";
    EXPECT_EQ(fs::file_size(file), entry.size());
    dir.write("dot.svg", svg(32, 32, "#0000ff"));
    EXPECT_EQ(middleOf(renderer, surface, run()->image(0, dot, 1)), 0xff0000ffu) << "an edited file";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
