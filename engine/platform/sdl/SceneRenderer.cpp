#include "engine/platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Overlay.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/platform/sdl/Color8.h"
#include "engine/platform/sdl/FrameDigest.h"
#include "engine/ui/Text.h"

namespace eng::sdl {

namespace {

// More cells than this along one side of a tiled sprite is a content fault
// (a frame far too small for its area); the rest is left out.
constexpr int kMaxTilesPerSide = 256;

// Cuts `length` into the tiles of a texture that repeats every `tile` units
// and is shifted by `offset` tiles (a scrolling texture wraps around).
bool tileSpans(float length, float tile, float offset, std::vector<SceneRenderer::Span>& out) {
    out.clear();
    float s0 = offset - std::floor(offset);  // only the fraction matters: the texture wraps
    float s1 = s0 + length / tile;
    bool whole = s1 - s0 <= kMaxTilesPerSide;
    if (!whole) s1 = s0 + kMaxTilesPerSide;
    for (int tileIndex = static_cast<int>(std::floor(s0)); static_cast<float>(tileIndex) < s1; ++tileIndex) {
        const float k = static_cast<float>(tileIndex);
        float c0 = std::max(s0, k), c1 = std::min(s1, k + 1);
        if (c1 - c0 < 1e-6f) continue;
        out.push_back({(c0 - s0) * tile, (c1 - s0) * tile, c0 - k, c1 - k});
    }
    return whole;
}

float ratio(float a, float b) { return b > 0 ? a / b : 1; }

// Pixel rectangles beyond this reach no screen, and their whole-pixel form
// would not fit an int: such a copy (a sprite scaled to an absurd size) is left out.
constexpr float kMaxPixel = 1 << 24;

bool drawable(const SDL_FRect& r) {
    return std::fabs(r.x) <= kMaxPixel && std::fabs(r.y) <= kMaxPixel && std::fabs(r.w) <= kMaxPixel &&
           std::fabs(r.h) <= kMaxPixel;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FrameCache& frames, TextPainter& text, Report report,
                             bool fewerPixels)
    : renderer_(renderer),
      frames_(frames),
      text_(text),
      report_(std::move(report)),
      batch_(renderer),
      fewerPixels_(fewerPixels && batch_.batching()) {}

// The components drawn are sprites, particle systems and texts (those very
// classes: a cast for each component of each object every frame would cost
// more than the drawing of twenty thousand crates).
void SceneRenderer::collect(const World& world) {
    items_.clear();
    worlds_.clear();
    uint32_t seq = 0;
    world.forEachObject([&](const Object& o) {
        if (!o.activeInHierarchy()) return;
        float z = o.position().z;
        auto placement = [&, placed = -1]() mutable {
            if (placed < 0) placed = static_cast<int>(worlds_.size()), worlds_.push_back(o.worldMatrix());
            return placed;
        };
        for (const auto& c : o.components()) {
            ++seq;
            if (c->removed()) continue;
            const Component& component = *c;
            const std::type_info& type = typeid(component);
            if (type == typeid(Sprite)) {
                const auto* s = static_cast<const Sprite*>(c.get());
                if (s->enabled() && channel8(s->color.a) > 0)
                    items_.push_back({s->order, z, seq, Kind::Sprite, s, placement()});
            } else if (type == typeid(ParticleSystem)) {
                const auto* p = static_cast<const ParticleSystem*>(c.get());
                if (!p->particles().empty()) items_.push_back({p->order, z, seq, Kind::Particles, p, -1});
            } else if (type == typeid(Text)) {
                const auto* t = static_cast<const Text*>(c.get());
                if (t->enabled() && channel8(t->color.a) > 0 && !t->text.empty())
                    items_.push_back({t->order, z, seq, Kind::Text, t, placement()});
            }
        }
    });
    auto before = [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.seq < b.seq;
    };
    // Often in order already: every crate on one sorting order and depth.
    if (!std::is_sorted(items_.begin(), items_.end(), before)) std::sort(items_.begin(), items_.end(), before);
}

uint64_t SceneRenderer::prepare(const World& world, const View& view) {
    world_ = &world;
    collect(world);
    return digest(view);
}

// Everything the drawing below reads, in drawing order.
uint64_t SceneRenderer::digest(const View& view) const {
    FrameDigest d;
    d.add(view.width).add(view.height).add(view.pixelsPerUnit).add(view.center);
    auto transform = [&d](const Affine& a) {
        for (const auto& row : a.m) d.add(row[0]).add(row[1]).add(row[2]);
        d.add(a.t);
    };
    for (const Item& item : items_) {
        d.add(static_cast<int>(item.kind));
        switch (item.kind) {
            case Kind::Sprite: {
                const auto& s = *static_cast<const Sprite*>(item.component);
                transform(worlds_[static_cast<size_t>(item.world)]);
                d.add(s.frameId).add(s.frame).add(s.color).add(s.drawnSize()).add(s.tiled).add(s.flipX);
                d.add(s.textureOffset);
                break;
            }
            case Kind::Particles: {
                const auto& ps = *static_cast<const ParticleSystem*>(item.component);
                d.add(ps.frame).add(ps.startSize).add(ps.endSize);
                for (const auto& q : ps.particles())
                    d.add(q.position).add(q.rotation).add(ps.sizeAt(q)).add(ps.colorAt(q));
                break;
            }
            case Kind::Text: {
                const auto& t = *static_cast<const Text*>(item.component);
                d.add(t.text).add(t.size).add(t.color).add(t.wrapWidth).add(static_cast<int>(t.align));
                d.add(t.viewHeight).add(t.scroll).add(t.bold);
                transform(worlds_[static_cast<size_t>(item.world)]);  // where it stands and its scale
                break;
            }
        }
    }
    for (const OverlaySprite& o : graphics(*world_).overlay())
        d.add(o.frame).add(o.position).add(o.scale).add(o.angle).add(o.alpha);
    return d.value();
}

void SceneRenderer::draw(const View& view) {
    gather(view);
    list_.draw(batch_, text_, view, fewerPixels_);
    frames_.endFrame();
    text_.endFrame();
}

void SceneRenderer::makeArt(const View& view) {
    gather(view);
    list_.clear();
    frames_.endFrame();
}

// The frame's draw list, every texture it copies made.
void SceneRenderer::gather(const View& view) {
    const World& world = *world_;
    list_.clear();
    for (const Item& item : items_) {
        switch (item.kind) {
            case Kind::Sprite:
                drawSprite(*static_cast<const Sprite*>(item.component), worlds_[static_cast<size_t>(item.world)], view);
                break;
            case Kind::Particles: drawParticles(*static_cast<const ParticleSystem*>(item.component), view); break;
            case Kind::Text: list_.text(*static_cast<const Text*>(item.component)); break;
        }
    }
    for (const OverlaySprite& o : graphics(world).overlay()) drawOverlay(o, view);
}

const FrameInfo* SceneRenderer::frameOf(const Sprite& s, int& id) {
    const SpriteCatalogue& catalogue = sprites(*world_);
    id = catalogue.info(s.frameId) ? s.frameId : catalogue.idOf(s.frame);
    const FrameInfo* f = catalogue.info(id);
    // A sprite without a frame name is simply empty; a name that is not in
    // the catalogue is a content fault, told once.
    if (!f && !s.frame.empty() && warned_.insert(s.frame).second)
        report_("sprite on \"" + s.object().name() + "\": unknown frame \"" + s.frame + "\"; it is not drawn");
    return f;
}

// The placement of an object's transform. A shear (a turned parent with
// uneven scale) cannot be drawn as one turned rectangle; it is drawn as its
// turn and its scales along the two axes.
bool SceneRenderer::place(const Affine& a, const View& v, bool flipX, Placement& p) {
    Vec2 ex{a.m[0][0], a.m[1][0]}, ey{a.m[0][1], a.m[1][1]};
    float lx = std::hypot(ex.x, ex.y), ly = std::hypot(ey.x, ey.y);
    if (!(lx > 0 && ly > 0)) return false;  // collapsed to nothing
    p.flip = flipX;
    if (ex.x * ey.y - ex.y * ey.x < 0) {  // mirrored: a horizontal flip turned half a turn
        p.flip = !p.flip;
        ex = ex * -1;
    }
    p.pivot = v.toPixels(a.t);
    p.angle = -std::atan2(ex.y, ex.x) * kRadToDeg;  // SDL turns clockwise on screen
    p.sx = lx * v.pixelsPerUnit;
    p.sy = ly * v.pixelsPerUnit;
    return true;
}

// Where the local rectangle [x0,x1] x [y0,y1] lands in target pixels.
SDL_FRect SceneRenderer::destination(const Placement& p, float x0, float y0, float x1, float y1) {
    // A flip mirrors about the pivot: the rectangle swaps sides and SDL mirrors its content.
    float xa = p.flip ? -x1 : x0, xb = p.flip ? -x0 : x1;
    SDL_FRect dst{p.pivot.x + xa * p.sx, p.pivot.y - y1 * p.sy, (xb - xa) * p.sx, (y1 - y0) * p.sy};
    if (p.angle != 0) return dst;
    // Whole-pixel edges: unturned art maps texel to pixel, and tiles meet without gaps.
    float l = std::round(dst.x), t = std::round(dst.y);
    float r = std::round(dst.x + dst.w), b = std::round(dst.y + dst.h);
    return {l, t, r - l, b - t};
}

// A texture made for this very size is copied pixel for pixel, not
// stretched by a pixel: whether an unturned copy onto `dst` is one.
bool SceneRenderer::texelForPixel(const SDL_FRect& dst, int width, int height) {
    return std::fabs(dst.w - static_cast<float>(width)) <= 1 && std::fabs(dst.h - static_cast<float>(height)) <= 1;
}

void SceneRenderer::copy(const FrameCache::Image& img, const SDL_Rect* src, const Placement& p, float x0, float y0,
                         float x1, float y1, SDL_Color tint) {
    SDL_FRect dst = destination(p, x0, y0, x1, y1);
    if (p.angle == 0 && !src && texelForPixel(dst, img.width, img.height))
        dst.w = static_cast<float>(img.width), dst.h = static_cast<float>(img.height);
    if (!(dst.w > 0 && dst.h > 0) || !drawable(dst)) return;
    DrawList::Copy c;
    c.texture = img.texture;
    c.width = img.width, c.height = img.height;
    c.shape = img.shape.get();
    c.nearest = img.nearest;
    c.src = src ? SDL_FRect{static_cast<float>(src->x), static_cast<float>(src->y), static_cast<float>(src->w),
                            static_cast<float>(src->h)}
                : SDL_FRect{0, 0, static_cast<float>(img.width), static_cast<float>(img.height)};
    c.dst = dst;
    c.angle = p.angle;
    c.center = {p.pivot.x - dst.x, p.pivot.y - dst.y};
    c.flip = p.flip;
    c.tint = tint;
    // An opaque image at full alpha leaves the same pixels without blending, for less work.
    c.blend = img.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!src && fewerPixels_ && img.shape)
        copyShown(c);
    else
        list_.copy(c);
}

// The copy of the texture's visible box lands where the whole texture would
// put it, with the same texture coordinates, so every pixel samples what it
// sampled before; a pixel outside the box would have blended in nothing.
void SceneRenderer::copyShown(const DrawList::Copy& whole) {
    const RasterShape& shape = *whole.shape;
    SDL_Rect shown = shape.visible;
    if (shown.w <= 0 || shown.h <= 0) return;
    const SDL_FRect& dst = whole.dst;
    float sx = dst.w / static_cast<float>(whole.width), sy = dst.h / static_cast<float>(whole.height);
    // Opaque at full alpha, unturned and texel for pixel: the flat rows need no texture.
    bool oneToOne = whole.angle == 0 && sx == 1 && sy == 1;
    int flat = whole.blend == SDL_BLENDMODE_NONE && oneToOne ? shape.flatRows() : 0;
    FrameCache::Image texel = flat > 0 ? frames_.plain() : FrameCache::Image{};
    if (texel.texture) {
        // The same state as the copies that land texel for pixel: no other
        // shader for the rasteriser to make on a first launch.
        DrawList::Copy band;
        band.texture = texel.texture;
        band.width = band.height = 1;
        band.shape = texel.shape.get();
        band.nearest = true;
        band.src = {0, 0, 1, 1};
        band.blend = SDL_BLENDMODE_NONE;
        for (const RasterShape::Band& b : shape.bands) {
            band.dst = {dst.x, dst.y + static_cast<float>(b.firstRow), dst.w, static_cast<float>(b.rows)};
            band.tint = modulate(b.colour, whole.tint);
            list_.copy(band);
        }
        int below = std::max(shown.y, flat);
        shown.h -= below - shown.y;
        shown.y = below;
        if (shown.h <= 0) return;
    }
    // A mirrored copy takes the box from the other side.
    float left = static_cast<float>(whole.flip ? whole.width - shown.x - shown.w : shown.x);
    DrawList::Copy part = whole;
    part.src = {static_cast<float>(shown.x), static_cast<float>(shown.y), static_cast<float>(shown.w),
                static_cast<float>(shown.h)};
    part.dst = {dst.x + left * sx, dst.y + static_cast<float>(shown.y) * sy, static_cast<float>(shown.w) * sx,
                static_cast<float>(shown.h) * sy};
    part.center = {dst.x + whole.center.x - part.dst.x, dst.y + whole.center.y - part.dst.y};
    list_.copy(part);
}

void SceneRenderer::drawSprite(const Sprite& s, const Affine& a, const View& view) {
    int id = -1;
    const FrameInfo* f = frameOf(s, id);
    if (!f) return;
    Placement p;
    if (!place(a, view, s.flipX, p)) return;
    Vec2 size = s.drawnSize();
    float x0 = -f->pivot.x * size.x, y0 = -f->pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    // Culling: the circle about the pivot that holds the sprite however it turns.
    float reach = std::hypot(std::max(-x0, x1) * p.sx, std::max(-y0, y1) * p.sy);
    if (p.pivot.x + reach < 0 || p.pivot.y + reach < 0 || p.pivot.x - reach > view.width ||
        p.pivot.y - reach > view.height)
        return;

    float lx = p.sx / view.pixelsPerUnit, ly = p.sy / view.pixelsPerUnit;
    float stretched = std::max(ratio(size.x * lx, f->size.x), ratio(size.y * ly, f->size.y));
    bool tiles = s.tiled || s.textureOffset.x != 0 || s.textureOffset.y != 0;
    // An unturned copy that will land texel for pixel on a texture made for its size.
    bool still = false;
    if (fewerPixels_ && p.angle == 0 && !tiles)
        if (auto exact = frames_.exactSize(*f, stretched))
            still = texelForPixel(destination(p, x0, y0, x1, y1), exact->first, exact->second);
    FrameCache::Image img = frames_.image(id, *f, s.tiled ? std::max(lx, ly) : stretched, still);
    // The rasteriser may give a texel more than asked for: a copy that is
    // then stretched by a pixel is filtered, as it is without the thrift.
    if (still && img.texture && !texelForPixel(destination(p, x0, y0, x1, y1), img.width, img.height))
        img = frames_.image(id, *f, stretched, false);
    if (!img.texture) return;
    if (tiles)
        drawTiles(s, *f, img, p, {x0, y0});
    else
        copy(img, nullptr, p, x0, y0, x1, y1, color8(s.color));
}

// A tiled sprite repeats its frame at the frame's size; a scrolling texture
// (an offset) wraps around, also on a stretched sprite (one tile as large as
// the sprite). Each visible tile is a copy of the part of the frame it shows.
void SceneRenderer::drawTiles(const Sprite& s, const FrameInfo& f, const FrameCache::Image& img, const Placement& p,
                              Vec2 origin) {
    Vec2 size = s.drawnSize();
    Vec2 tile = s.tiled ? f.size : size;
    if (!(tile.x > 0 && tile.y > 0 && size.x > 0 && size.y > 0)) return;
    bool whole = tileSpans(size.x, tile.x, s.textureOffset.x, xs_);
    whole = tileSpans(size.y, tile.y, s.textureOffset.y, ys_) && whole;
    if (!whole && warned_.insert("tiles:" + s.object().name()).second)
        report_("sprite on \"" + s.object().name() + "\": frame \"" + f.name + "\" is tiled more than " +
                std::to_string(kMaxTilesPerSide) + " times across; the rest is not drawn");
    auto texel = [](float t, int n) { return static_cast<int>(std::lround(t * static_cast<float>(n))); };
    for (const Span& sy : ys_)
        for (const Span& sx : xs_) {
            // Texture rows run down the image while the world's y runs up.
            int u0 = texel(sx.t0, img.width), u1 = texel(sx.t1, img.width);
            int v0 = texel(1 - sy.t1, img.height), v1 = texel(1 - sy.t0, img.height);
            if (u1 <= u0 || v1 <= v0) continue;  // thinner than a texel: less than a pixel on screen
            SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
            copy(img, &src, p, origin.x + sx.a, origin.y + sy.a, origin.x + sx.b, origin.y + sy.b, color8(s.color));
        }
}

void SceneRenderer::drawOverlay(const OverlaySprite& o, const View& view) {
    const SpriteCatalogue& catalogue = sprites(*world_);
    int id = catalogue.idOf(o.frame);
    const FrameInfo* f = catalogue.info(id);
    if (!f) {
        if (warned_.insert(o.frame).second) report_("overlay: unknown frame \"" + o.frame + "\"; it is not drawn");
        return;
    }
    SDL_Color c8 = color8({1, 1, 1, o.alpha});
    Placement p;
    if (c8.a == 0 ||
        !place(Affine::trs(o.position, Quat::axisAngle({0, 0, 1}, o.angle), {o.scale.x, o.scale.y, 1}), view, false, p))
        return;
    float x0 = -f->pivot.x * f->size.x, y0 = -f->pivot.y * f->size.y;
    FrameCache::Image img = frames_.image(id, *f, std::max(std::fabs(o.scale.x), std::fabs(o.scale.y)));
    if (!img.texture) return;
    copy(img, nullptr, p, x0, y0, x0 + f->size.x, y0 + f->size.y, c8);
}

void SceneRenderer::drawParticles(const ParticleSystem& ps, const View& view) {
    const SpriteCatalogue& catalogue = sprites(*world_);
    int id = catalogue.idOf(ps.frame);
    const FrameInfo* f = catalogue.info(id);
    if (!f) {
        if (warned_.insert(ps.frame).second)
            report_("particles on \"" + ps.object().name() + "\": unknown frame \"" + ps.frame +
                    "\"; they are not drawn");
        return;
    }
    float aspect = ratio(f->size.y, f->size.x);
    float biggest = std::max(ps.startSize, ps.endSize);
    FrameCache::Image img = frames_.image(id, *f, ratio(biggest, f->size.x));
    if (!img.texture) return;
    for (const auto& q : ps.particles()) {
        SDL_Color color = color8(ps.colorAt(q));
        float hw = ps.sizeAt(q) / 2, hh = hw * aspect;
        Placement p{view.toPixels(q.position), -q.rotation, view.pixelsPerUnit, view.pixelsPerUnit, false};
        float reach = std::hypot(hw, hh) * view.pixelsPerUnit;
        if (color.a == 0 || p.pivot.x + reach < 0 || p.pivot.y + reach < 0 || p.pivot.x - reach > view.width ||
            p.pivot.y - reach > view.height)
            continue;
        copy(img, nullptr, p, -hw, -hh, hw, hh, color);
    }
}

}  // namespace eng::sdl
