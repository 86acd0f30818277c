#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

#include "engine/platform/sdl/DrawList.h"
#include "engine/platform/sdl/FrameCache.h"
#include "engine/platform/sdl/QuadBatch.h"
#include "engine/platform/sdl/Report.h"
#include "engine/platform/sdl/TextPainter.h"
#include "engine/platform/sdl/View.h"

namespace eng {
class Component;
class ParticleSystem;
class Sprite;
class World;
struct FrameInfo;
struct OverlaySprite;
}  // namespace eng

namespace eng::sdl {

// Draws a world's sprites, particles and texts through the camera. Every
// piece is one texture copy turned about its pivot (tiles of a tiled sprite
// are copies of parts of the frame), which every SDL renderer draws well,
// the software one included; on a GPU renderer the copies of one texture in
// a row go as one batch (QuadBatch).
//
// On a GPU renderer it fills fewer pixels for the same picture (unless told
// not to): a copy takes only the part of its texture that shows (not the
// transparent margins), an opaque copy that lands texel for pixel is sampled
// at the nearest texel, its top rows of one colour each (a sky's gradient)
// are quads of plain colour (one white texel, tinted), which read no more of
// its texture, and the frame's list leaves out what later opaque rows hide
// (DrawList).
//
// Order: sorting order ascending, then world z descending (farther first),
// then hierarchy order (the world's object order; a component's own order
// within its object). Nothing of an inactive object is drawn, nor a disabled
// sprite or text, nor one whose alpha is 0. The world's overlay comes last,
// over everything.
class SceneRenderer {
public:
    // A run along one axis of a tiled sprite: from a to b (world units from
    // the sprite's edge) showing texture fractions t0..t1 of one tile.
    struct Span {
        float a, b, t0, t1;
    };

    SceneRenderer(SDL_Renderer* renderer, FrameCache& frames, TextPainter& text, Report report,
                  bool fewerPixels = true);

    // Gathers what the world shows through the view, for draw(), and returns
    // its digest: a frame with the same digest as the last one drawn would
    // put the same picture on screen.
    uint64_t prepare(const World& world, const View& view);
    // Draws what prepare() gathered, in the same frame.
    void draw(const View& view);
    // Makes every texture of the art that draw() would copy, drawing nothing.
    void makeArt(const View& view);

private:
    enum class Kind : uint8_t { Sprite, Particles, Text };
    struct Item {
        int order;
        float z;
        uint32_t seq;
        Kind kind;
        const Component* component;
        int world;  // a sprite's or a text's: its object's world matrix in worlds_
    };
    // Where a sprite lands: its pivot in target pixels, its turn (SDL's
    // degrees, clockwise on screen), pixels per local unit along its own
    // axes, and whether it is mirrored.
    struct Placement {
        Vec2 pivot;
        double angle = 0;
        float sx = 0, sy = 0;
        bool flip = false;
    };

    static bool place(const Affine& a, const View& v, bool flipX, Placement& p);
    static SDL_FRect destination(const Placement& p, float x0, float y0, float x1, float y1);
    static bool texelForPixel(const SDL_FRect& dst, int width, int height);
    void collect(const World& world);
    void gather(const View& view);
    uint64_t digest(const View& view) const;
    void drawSprite(const Sprite& s, const Affine& world, const View& view);
    void drawTiles(const Sprite& s, const FrameInfo& f, const FrameCache::Image& img, const Placement& p, Vec2 origin);
    void drawParticles(const ParticleSystem& p, const View& view);
    void drawOverlay(const OverlaySprite& o, const View& view);
    const FrameInfo* frameOf(const Sprite& s, int& id);
    // Copies (part of) a texture onto the local rectangle [x0,x1] x [y0,y1], tinted.
    void copy(const FrameCache::Image& img, const SDL_Rect* src, const Placement& p, float x0, float y0, float x1,
              float y1, SDL_Color tint);
    // The copy of what shows of the whole texture that `whole` copies.
    void copyShown(const DrawList::Copy& whole);

    SDL_Renderer* renderer_;
    FrameCache& frames_;
    TextPainter& text_;
    Report report_;
    QuadBatch batch_;
    DrawList list_;
    bool fewerPixels_;
    const World* world_ = nullptr;
    std::vector<Item> items_;
    std::vector<Affine> worlds_;
    std::vector<Span> xs_, ys_;
    std::unordered_set<std::string> warned_;
};

}  // namespace eng::sdl
