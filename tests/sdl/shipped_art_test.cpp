// The game's own art, checked as the build ships it: every SVG under
// content/art is whole and rasterises to something at its own size, so that
// a start need not decode the art to know it draws.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "engine/content/ArtCatalogue.h"
#include "engine/platform/sdl/FrameCache.h"

using namespace eng;

TEST(ShippedArt, EveryFileIsWholeAndDrawsSomethingAtItsOwnSize) {
    SpriteCatalogue catalogue;
    std::vector<std::string> refused = art::loadCatalogue(std::string(HB_CONTENT_DIR) + "/art", catalogue);
    EXPECT_TRUE(refused.empty()) << refused.front();
    ASSERT_GT(catalogue.frames().size(), 100u);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer) << SDL_GetError();
    std::vector<std::string> errors;
    {
        sdl::FrameCache cache(renderer, [&](const std::string& l) { errors.push_back(l); });
        cache.setPixelsPerUnit(art::kPixelsPerUnit);
        for (size_t i = 0; i < catalogue.frames().size(); ++i) {
            const FrameInfo& f = catalogue.frames()[i];
            EXPECT_TRUE(cache.image(static_cast<int>(i), f, 1).texture) << f.file;
        }
    }
    for (const auto& e : errors) ADD_FAILURE() << e;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
