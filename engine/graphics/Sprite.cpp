/*
 * Keeps a sprite's frame name and catalogue id in step and measures what the sprite covers. Both
 * setters look the frame up in the world's catalogue. The measuring methods go by the id and look
 * the name up only while the id is negative, so a name set before its frame was catalogued can
 * still resolve.
 */
#include "engine/graphics/Sprite.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/SpriteCatalogue.h"

namespace eng {

int Sprite::frameIdByName(const std::string& name) const { return sprites(world()).idOf(name); }

void Sprite::setFrameId(int id) {
    const FrameInfo* f = sprites(world()).info(id);
    if (!f) return;
    frameId = id;
    frame = f->name;
}

void Sprite::setFrame(const std::string& name) {
    // The name is kept even when the catalogue lacks it; frameId is then -1.
    frame = name;
    frameId = frameIdByName(name);
}

Vec2 Sprite::drawnSize() const {
    // One non-zero side is enough for size to be used whole: {2, 0} comes back as it is.
    if (size.x != 0 || size.y != 0) return size;
    const FrameInfo* f = sprites(world()).info(frameId >= 0 ? frameId : sprites(world()).idOf(frame));
    return f ? f->size : Vec2{1, 1};
}

Rect Sprite::worldBounds() const {
    Vec2 drawn = drawnSize();
    const FrameInfo* f = sprites(world()).info(frameId >= 0 ? frameId : sprites(world()).idOf(frame));
    Vec2 pivot = f ? f->pivot : Vec2{0.5f, 0.5f};
    Affine m = object().worldMatrix();
    // Starts inside out, so the first corner replaces all four sides. A 2 x 1 picture with a
    // central pivot, turned 90 degrees, ends as 1 x 2.
    Rect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
           std::numeric_limits<float>::lowest()};
    for (float fx : {0.0f, 1.0f})
        for (float fy : {0.0f, 1.0f}) {
            Vec3 p = m.apply({(fx - pivot.x) * drawn.x, (fy - pivot.y) * drawn.y, 0});
            r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
        }
    return r;
}

}  // namespace eng
