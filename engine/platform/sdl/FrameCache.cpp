/*
 * Turns the art files of frames into SDL textures at the sizes they are drawn at, and keeps them
 * until they have long gone unused. image() finds the entry of an id, reads its file once, and
 * picks a raster of the exact size or, when too many sizes are held, one from a ladder of fixed
 * steps. An SVG raster not yet held is looked for in the writable store, then in the shipped one,
 * and is decoded last. endFrame() moves the clock by which rasters age, so it has to run once a
 * frame. A failure marks the entry broken, and it gives empty Images until its id gets another
 * file.
 */
#include "engine/platform/sdl/FrameCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/platform/sdl/Color8.h"

namespace eng::sdl {

namespace {

// Neighbouring buckets differ by a factor of 2^(1/4), about 1.19, so a raster is less than a fifth
// larger than asked while a smooth zoom needs few of them.
constexpr int kBucketsPerOctave = 4;
constexpr long kEvictAfterFrames = 600;  // ten seconds at 60 frames per second
constexpr long kEvictEvery = 120;
constexpr int kFixedBucket = -1000;  // a bitmap file has one size only
constexpr int kMaxExactSizes = 4;    // exact-size textures kept per frame before buckets take over

bool endsWithSvg(const std::string& file) {
    if (file.size() < 4) return false;
    std::string ext = file.substr(file.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// ARGB8888 is the format of the frame the software renderer draws into;
// copies between equal formats take its fast blending path. Takes the surface.
SDL_Surface* toArgb(SDL_Surface* surface) {
    // A null surface passes straight through, and a failed conversion gives null with the original
    // freed, so the caller has one result to check.
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return argb;
}

// Expects ARGB8888, where alpha is the top byte of each pixel. Rows are stepped by the pitch,
// which may be longer than the width.
bool allOpaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

// A raster with no pixel that is not fully transparent, though its file
// gives it a size: a drawing that is broken (or was never there). Rasters
// of a few pixels may lose a thin line to rounding and are not judged.
constexpr int kJudgedSide = 8;
bool drawsNothing(const SDL_Surface* argb) {
    if (argb->w < kJudgedSide || argb->h < kJudgedSide) return false;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          static_cast<ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0) return false;
    }
    return true;
}

// Only reads the surface; the caller still has to free it.
SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* argb, bool nearest = false) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return t;
}

}  // namespace

FrameCache::FrameCache(SDL_Renderer* renderer, Report report, std::filesystem::path storeDir,
                       std::filesystem::path shippedDir)
    : renderer_(renderer),
      report_(std::move(report)),
      store_(std::move(storeDir)),
      shipped_(std::move(shippedDir), RasterStore::kMaxBytes, /*readOnly=*/true) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
        maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
    // Both sides share one limit, the smaller of the renderer's two and at most 4096. A renderer
    // that states no limit (0) leaves the member's initial value to be capped.
    maxTextureSize_ = std::min(maxTextureSize_, 4096);
}

// The renderer must still exist here, since SDL destroys a renderer's textures along with it.
FrameCache::~FrameCache() {
    for (auto& e : entries_) dropRasters(e);
    if (plain_.texture) SDL_DestroyTexture(plain_.texture);
}

void FrameCache::trimStore() { store_.trim(); }

size_t FrameCache::textureCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.rasters.size();
    return n;
}

void FrameCache::dropRasters(Entry& e) {
    for (auto& r : e.rasters) SDL_DestroyTexture(r.image.texture);
    e.rasters.clear();
}

// The file's bytes go as well, since a broken entry is never decoded again.
void FrameCache::fail(Entry& e, const FrameInfo& frame, const std::string& why) {
    e.broken = true;
    e.bytes.clear();
    dropRasters(e);
    report_("art: frame \"" + frame.name + "\": cannot load \"" + frame.file + "\": " + why);
}

FrameCache::Entry& FrameCache::entry(int id, const FrameInfo& frame) {
    // Ids index the entries directly, so a high id also makes empty entries below it. A negative
    // one must be turned away before, as image() does.
    if (static_cast<size_t>(id) >= entries_.size()) entries_.resize(static_cast<size_t>(id) + 1);
    Entry& e = entries_[static_cast<size_t>(id)];
    if (e.read && e.file != frame.file) {  // the catalogue gave this id another file
        dropRasters(e);
        e = Entry{};
    }
    if (!e.read) readSource(e, frame);
    return e;
}

bool FrameCache::readSource(Entry& e, const FrameInfo& frame) {
    // Set before anything can fail, so that a missing file is not opened and reported again each
    // frame.
    e.read = true;
    e.file = frame.file;
    if (frame.file.empty()) return true;
    e.svg = endsWithSvg(frame.file);
    std::ifstream in(frame.file, std::ios::binary);
    if (!in) {
        fail(e, frame, "the file cannot be opened");
        return false;
    }
    e.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (e.bytes.empty()) {
        fail(e, frame, "the file is empty");
        return false;
    }
    // The key comes from the file's bytes and not its name, and is needed only when a store can be
    // asked.
    if (store_.enabled() || shipped_.enabled()) e.key = RasterStore::keyOf(e.bytes);
    return true;
}

void FrameCache::setPixelsPerUnit(float ppu) {
    if (ppu == ppu_) return;
    ppu_ = ppu;
    // Raster sizes follow from ppu_, so none held fits any more. The files' bytes stay, and the
    // next image() draws from them without reading the disk.
    dropTextures();
}

void FrameCache::dropTextures() {
    for (auto& e : entries_) dropRasters(e);
    if (plain_.texture) SDL_DestroyTexture(plain_.texture);
    // Without this reset plain() would hand out the destroyed texture.
    plain_ = {};
}

SDL_Surface* FrameCache::decode(const Entry& e, int width, int height) const {
    // SDL reads the bytes in place, so they must stay put until the stream is closed. The size
    // applies to SVG only; a bitmap comes out as large as its file says.
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = e.svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return s;
}

FrameCache::Image FrameCache::rasterise(Entry& e, const FrameInfo& frame, int bucket) {
    int w = 0, h = 0;
    if (e.svg) {
        double perUnit = ppu_ * std::pow(2.0, static_cast<double>(bucket) / kBucketsPerOctave);
        // Whole pixels, rounded up: the texture is never smaller than its place on screen.
        double fw = std::max(1.0, std::ceil(frame.size.x * perUnit - 1e-3));
        double fh = std::max(1.0, std::ceil(frame.size.y * perUnit - 1e-3));
        // Shrinks both sides alike to keep the proportions: with a limit of 4096, 8192x2048
        // becomes 4096x1024.
        double fit = std::min(1.0, maxTextureSize_ / std::max(fw, fh));
        w = std::max(1, static_cast<int>(fw * fit));
        h = std::max(1, static_cast<int>(fh * fit));
    }
    return rasteriseAt(e, frame, w, h);
}

FrameCache::Image FrameCache::rasteriseAt(Entry& e, const FrameInfo& frame, int w, int h, bool nearest) {
    // Bitmaps skip both stores and are decoded each time their texture is made.
    bool stored = e.svg && store_.enabled();
    SDL_Surface* s = stored ? store_.load(e.key, w, h) : nullptr;
    if (!s && e.svg && shipped_.enabled()) s = shipped_.load(e.key, w, h);
    if (!s) {
        s = toArgb(decode(e, w, h));
        if (!s) {
            fail(e, frame, std::string("rasterising failed: ") + IMG_GetError());
            return {};
        }
        if (e.svg && drawsNothing(s)) {
            // The message reads the surface's size, so the surface is freed after it.
            fail(e, frame,
                 "its " + std::to_string(s->w) + "x" + std::to_string(s->h) +
                     " raster is wholly transparent (a drawing that is broken, or none)");
            SDL_FreeSurface(s);
            return {};
        }
        // Saved only once the raster has passed the check above, so an empty drawing is not kept
        // for later runs.
        if (stored) store_.save(e.key, w, h, s);
    }
    Image img{toTexture(renderer_, s, nearest),
              s->w,
              s->h,
              allOpaque(s),
              nearest,
              std::make_shared<const RasterShape>(shapeOf(s))};
    SDL_FreeSurface(s);
    if (!img.texture) fail(e, frame, std::string("no texture: ") + SDL_GetError());
    return img;
}

FrameCache::Image FrameCache::plain() {
    if (!plain_.texture) {
        // One white pixel serves all frames without a file: stretched and tinted, it gives a
        // rectangle of the tint's colour. It is made on first use, and again after dropTextures().
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return {};
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        auto shape = std::make_shared<RasterShape>();
        shape->visible = {0, 0, 1, 1};
        shape->opaqueRows = {{0, 1}};
        plain_ = {toTexture(renderer_, s, /*nearest=*/true), 1, 1, true, true, std::move(shape)};
        SDL_FreeSurface(s);
    }
    return plain_;
}

std::optional<std::pair<int, int>> FrameCache::exactSize(const FrameInfo& frame, float scale) const {
    if (frame.file.empty() || !(scale > 0) || ppu_ <= 0) return std::nullopt;
    // The small subtraction keeps rounding noise from adding a pixel: 40x30 units at 2 pixels per
    // unit and scale 1.5 give 120x90, even if the product comes out as 120.0001.
    double fw = std::ceil(frame.size.x * ppu_ * scale - 1e-3), fh = std::ceil(frame.size.y * ppu_ * scale - 1e-3);
    // Too large a size is left to the buckets, which shrink it to fit; the negated test also turns
    // away NaN.
    if (!(fw >= 1 && fh >= 1) || std::max(fw, fh) > maxTextureSize_) return std::nullopt;
    return std::pair{static_cast<int>(fw), static_cast<int>(fh)};
}

FrameCache::Image FrameCache::image(int id, const FrameInfo& frame, float scale, bool still) {
    if (id < 0 || !(scale > 0) || !std::isfinite(scale) || ppu_ <= 0) return {};
    if (frame.file.empty()) return plain();
    Entry& e = entry(id, frame);
    if (e.broken) return {};
    auto exactly = exactSize(frame, scale);
    if (!e.svg || !exactly) return bucketImage(e, frame, scale);
    auto [w, h] = *exactly;
    // The sizes held count whichever way they are sampled, so that a window
    // drawing its still copies at the nearest texel makes exact rasters of
    // the very sizes it would make without, and draws the same picture.
    std::array<std::pair<int, int>, kMaxExactSizes> sizes{};
    int exact = 0;
    bool held = false;
    for (auto& r : e.rasters) {
        // An exactW of 0 marks a bucket raster, which does not count towards the limit.
        if (!r.exactW) continue;
        if (r.exactW == w && r.exactH == h) {
            if (r.nearest == still) {
                r.lastUsed = frame_;
                return r.image;
            }
            held = true;
        }
        std::pair size{r.exactW, r.exactH};
        if (exact < kMaxExactSizes && std::find(sizes.begin(), sizes.begin() + exact, size) == sizes.begin() + exact)
            sizes[static_cast<size_t>(exact++)] = size;
    }
    // With four different sizes held, a fifth goes to the buckets, so a drawing that keeps
    // changing size does not make a new texture each frame. A size already held with the other
    // sampling is still made exactly.
    if (!held && exact >= kMaxExactSizes) return bucketImage(e, frame, scale);
    Image img = rasteriseAt(e, frame, w, h, still);
    if (img.texture) e.rasters.push_back({0, w, h, still, img, frame_});
    return img;
}

FrameCache::Image FrameCache::bucketImage(Entry& e, const FrameInfo& frame, float scale) {
    // Rounds up, so that the raster is scaled down rather than up when drawn: scale 1.5 gives 4 *
    // log2(1.5) = 2.34, hence bucket 3, drawn at 2^(3/4) = 1.68.
    int bucket = e.svg ? static_cast<int>(std::ceil(kBucketsPerOctave * std::log2(scale) - 1e-3)) : kFixedBucket;
    // Limits the ladder to scales from 1/256 to 256. A bitmap's fixed bucket ends at the lower
    // bound for any scale, so its one raster is found again.
    bucket = std::clamp(bucket, -8 * kBucketsPerOctave, 8 * kBucketsPerOctave);
    for (auto& r : e.rasters)
        if (!r.exactW && r.bucket == bucket) {
            r.lastUsed = frame_;
            return r.image;
        }
    Image img = rasterise(e, frame, bucket);
    if (img.texture) e.rasters.push_back({bucket, 0, 0, false, img, frame_});
    return img;
}

void FrameCache::endFrame() {
    ++frame_;
    if (frame_ % kEvictEvery != 0) return;
    bool dropped = false;
    for (auto& e : entries_)
        std::erase_if(e.rasters, [&](const Raster& r) {
            // Looked at every 120 frames, a raster last used in frame 1 is 599 frames old at frame
            // 600 and stays; it goes at frame 720.
            if (frame_ - r.lastUsed < kEvictAfterFrames) return false;
            SDL_DestroyTexture(r.image.texture);
            dropped = true;
            return true;
        });
    // Trimming walks the C library's heap, so it is done only when a texture was dropped.
    if (dropped) giveBackFreedMemory();
}

// Textures free megabytes at a time, and the C library keeps what is freed
// for later use: over hours of play the process would hold on to the memory
// of every scene's art it ever drew. What the dropped textures freed goes
// back to the system.
void FrameCache::giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace eng::sdl
