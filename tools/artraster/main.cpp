// artraster CONTENT OUT WIDTHxHEIGHT...: makes the rasters of the game's art
// that a window of each size draws in the main menu's first second (what a
// first launch shows before the first tap: the sky, the title and the signs
// dropping in), so that the game can ship them and a first launch draws from
// pixels instead of rasterising. For each size it runs the menu headless at
// that size and makes the art of its frames without drawing them; the
// rasters go to OUT as the art store keeps them (OUT is emptied first). The
// rest of the art is rasterised as it comes and kept in the player's art
// store: the package holds at most 4 MB of data beside the game (Debian's
// lintian), and the first frames of every scene at these sizes alone are over 5 MB.
//
// It is also the build's check of all the art, in place of the game's start
// (which reads only each file's root element and that it is whole): every
// SVG under CONTENT/art is drawn once at its own size, and a file that does
// not draw, or draws not one pixel, stops the build, named.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ArtCatalogue.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "tests/live/LiveGame.h"

namespace {

constexpr long kMenuFrames = 60;  // the menu's first second

struct Size {
    int width = 0, height = 0;
};

bool parseSize(const std::string& text, Size& size) {
    return std::sscanf(text.c_str(), "%dx%d", &size.width, &size.height) == 2 && size.width > 0 && size.height > 0 &&
           size.width <= 8192 && size.height <= 8192;
}

// The menu's first second at one size; false when its art went wrong.
bool menuAt(const std::string& content, const std::string& out, Size size) {
    live::LiveGame::Options o;
    o.content = content;
    o.width = size.width;
    o.height = size.height;
    o.artStore = out;
    live::LiveGame game(o);
    game.launch(0);
    for (long frame = 0; frame < kMenuFrames; ++frame) {
        if (frame > 0) game.step();
        game.makeArt();
    }
    bool ok = true;
    for (const std::string& fault : game.takeFaults()) {
        std::fprintf(stderr, "artraster: %dx%d: %s\n", size.width, size.height, fault.c_str());
        ok = false;
    }
    return ok;
}

// Every SVG of the art drawn once at its size in pixels (at most 1024 on a
// side); false when one cannot be read, is not whole or draws nothing.
bool everyFileDraws(const std::string& content) {
    eng::SpriteCatalogue catalogue;
    bool ok = true;
    for (const std::string& error : eng::art::loadCatalogue(std::filesystem::path(content) / "art", catalogue)) {
        std::fprintf(stderr, "artraster: %s\n", error.c_str());
        ok = false;
    }
    for (const eng::FrameInfo& frame : catalogue.frames()) {
        if (frame.file.empty()) continue;
        float side = std::max(frame.size.x, frame.size.y) * eng::art::kPixelsPerUnit;
        float fit = std::min(1.0f, 1024.0f / std::max(side, 1.0f));
        int w = std::max(1, static_cast<int>(frame.size.x * eng::art::kPixelsPerUnit * fit));
        int h = std::max(1, static_cast<int>(frame.size.y * eng::art::kPixelsPerUnit * fit));
        SDL_RWops* rw = SDL_RWFromFile(frame.file.c_str(), "rb");
        SDL_Surface* drawn = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        bool anything = false;
        if (SDL_Surface* rgba = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr) {
            for (int y = 0; y < rgba->h && !anything; ++y) {
                const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
                for (int x = 0; x < rgba->w && !anything; ++x) anything = row[4 * x + 3] != 0;
            }
            SDL_FreeSurface(rgba);
        }
        if (!drawn)
            std::fprintf(stderr, "artraster: %s: does not draw (%s)\n", frame.file.c_str(), SDL_GetError());
        else if (!anything)
            std::fprintf(stderr, "artraster: %s: draws nothing at %dx%d\n", frame.file.c_str(), w, h);
        ok = ok && drawn && anything;
        if (drawn) SDL_FreeSurface(drawn);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: artraster CONTENT OUT WIDTHxHEIGHT...\n");
        return 2;
    }
    std::vector<Size> sizes;
    for (int i = 3; i < argc; ++i) {
        Size s;
        if (!parseSize(argv[i], s)) {
            std::fprintf(stderr, "artraster: \"%s\": expected a window size such as 1280x720\n", argv[i]);
            return 2;
        }
        sizes.push_back(s);
    }
    try {
        std::filesystem::remove_all(argv[2]);
        std::filesystem::create_directories(argv[2]);
        bool ok = everyFileDraws(argv[1]);
        for (Size s : sizes) ok = menuAt(argv[1], argv[2], s) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artraster: %s\n", e.what());
        return 1;
    }
}
