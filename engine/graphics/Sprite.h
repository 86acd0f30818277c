#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A sprite: a frame of the sprite catalogue drawn at the object's transform.
class Sprite : public Component {
public:
    std::string frame;  // frame name, e.g. "ui/play"
    int frameId = -1;   // catalogue id of the frame, -1 when unknown
    Color color;
    int order = 0;  // sorting order: higher draws on top
    // Drawn size in world units; {0,0} means the frame's own size. A tiled
    // sprite repeats its frame over this size instead of stretching it.
    Vec2 size;
    bool tiled = false;
    bool flipX = false;
    // Offset of a scrolling texture, in fractions of the frame (wraps around).
    Vec2 textureOffset;

    // The identifier of a frame name in the catalogue, -1 when absent.
    int frameIdByName(const std::string& name) const;
    // Show the frame with this identifier; ignored when the id is unknown.
    void setFrameId(int id);
    void setFrame(const std::string& name);
    // The size the sprite is drawn at (its own size or the frame's).
    Vec2 drawnSize() const;
    void setDrawnSize(Vec2 s) { size = s; }
    // The world rectangle (axis-aligned) that the drawn picture covers about
    // the frame's pivot, however the object is turned and scaled: world units.
    Rect worldBounds() const;
};

}  // namespace eng
