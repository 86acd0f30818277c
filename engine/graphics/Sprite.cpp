/*
 * Keeps a sprite's frame name and catalogue id in step and works out its drawn size.
 */
#include "engine/graphics/Sprite.h"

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

// An unknown name is kept with id -1, so drawnSize can still find it if it is catalogued later.
void Sprite::setFrame(const std::string& name) {
    frame = name;
    frameId = frameIdByName(name);
}

Vec2 Sprite::drawnSize() const {
    if (size.x != 0 || size.y != 0) return size;
    const FrameInfo* f = sprites(world()).info(frameId >= 0 ? frameId : sprites(world()).idOf(frame));
    return f ? f->size : Vec2{1, 1};
}

}  // namespace eng
