#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/SpriteCatalogue.h"
#include "engine/platform/sdl/RasterShape.h"
#include "engine/platform/sdl/RasterStore.h"
#include "engine/platform/sdl/Report.h"

namespace eng::sdl {

// Textures of the sprite frames, rasterised from their SVG files at the size
// they have on screen so that the art stays crisp at every window size and
// density. A sprite at rest gets a texture of exactly its size on screen, so
// it is copied pixel for pixel (the fast path of every renderer); a frame
// drawn at many sizes (a pulsing sprite) falls back to sizes bucketed in steps
// of a quarter octave, so it reuses two or three textures instead of
// rasterising every frame. A frame made in code (no file) draws as
// a plain rectangle in its tint. Given a store folder, SVG rasters are kept
// there between runs (RasterStore); given the folder of rasters shipped with
// the game (made at build time for the common window sizes), a raster found
// there is not made at all. A frame's file is read when the frame is first
// drawn: a start reads only the art its first frame shows, and a headless run
// that draws nothing reads none (the build has checked that every file of the
// game's art draws). An SVG whose raster comes out wholly
// transparent is broken: it is reported, naming its file, and not drawn. A
// texture for a copy that is known to land texel for pixel is sampled at the
// nearest texel, which gives the same pixels for less work; every other one
// is filtered.
class FrameCache {
public:
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;   // every pixel is opaque: a copy at full alpha needs no blending
        bool nearest = false;  // sampled at the nearest texel
        // What shows of it (a frame made in code: nothing known, all of it).
        std::shared_ptr<const RasterShape> shape;
    };
    FrameCache(SDL_Renderer* renderer, Report report, std::filesystem::path storeDir = {},
               std::filesystem::path shippedDir = {});
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // Pixels per world unit of the target; a change (a resize, another
    // display density) drops every texture so the art is rasterised anew.
    void setPixelsPerUnit(float ppu);
    // The frame's texture for drawing it at `scale` times its natural size
    // (frame size * pixels per unit); no texture when the frame cannot be drawn.
    // `still`: the copy is unturned and as large on screen as the frame at
    // that scale, so a texture made for that size is copied texel for pixel.
    Image image(int id, const FrameInfo& frame, float scale, bool still = false);
    // The size in pixels of a texture made for drawing the frame at exactly
    // `scale` (what image() makes while it keeps few sizes of a frame);
    // nothing when it would be none.
    std::optional<std::pair<int, int>> exactSize(const FrameInfo& frame, float scale) const;
    // One opaque white texel, sampled at the nearest texel: what a frame made
    // in code and a quad of plain colour are drawn with (in their tint).
    Image plain();
    // Drops textures that have not been drawn for a while.
    void endFrame();
    // Drops every texture (the renderer lost them).
    void dropTextures();

    size_t textureCount() const;
    // Bounds what the store keeps on disk, dropping what was used longest ago.
    void trimStore();

private:
    struct Raster {
        int bucket = 0;
        int exactW = 0, exactH = 0;  // a raster made at one exact on-screen size (0: a bucket's)
        bool nearest = false;        // sampled at the nearest texel (an exact one, for still copies)
        Image image;
        long lastUsed = 0;
    };
    struct Entry {
        std::string file;  // the file the bytes were read from
        std::string key;   // of the bytes, in the store
        bool read = false;
        bool broken = false;
        bool svg = true;
        std::vector<char> bytes;
        std::vector<Raster> rasters;
    };

    Entry& entry(int id, const FrameInfo& frame);
    bool readSource(Entry& e, const FrameInfo& frame);
    SDL_Surface* decode(const Entry& e, int width, int height) const;
    Image rasterise(Entry& e, const FrameInfo& frame, int bucket);
    Image rasteriseAt(Entry& e, const FrameInfo& frame, int w, int h, bool nearest = false);
    Image bucketImage(Entry& e, const FrameInfo& frame, float scale);
    void dropRasters(Entry& e);
    static void giveBackFreedMemory();
    void fail(Entry& e, const FrameInfo& frame, const std::string& why);

    SDL_Renderer* renderer_;
    Report report_;
    RasterStore store_;
    RasterStore shipped_;  // read only
    float ppu_ = 0;
    int maxTextureSize_ = 4096;
    long frame_ = 0;
    std::vector<Entry> entries_;
    Image plain_;
};

}  // namespace eng::sdl
