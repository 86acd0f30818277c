#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Math.h"
#include "game/framework/GameBehaviour.h"

namespace eng {
class Sprite;
}

namespace game {

// Drifts its object along its own axes, without end.
class ScrollScript : public eng::Bound<ScrollScript, GameBehaviour> {
public:
    static constexpr const char* className = "ScrollScript";
    static void bind(eng::Binder<ScrollScript>& b);
    void update() override;

    eng::Vec2 speed{3, 0};       // units per second, per axis
    eng::Vec2 direction{-1, 0};  // factor per axis
};

// Scrolls the texture of its own sprite sideways, repeating every 1/speed s.
// A texture is shared by every sprite that shows the same frame, so all of
// them scroll along; disabling the scroller puts back the offset it found.
// It also raises "collision" and "partical1" to order 50 and plays them.
class bgScrollling : public eng::Bound<bgScrollling, GameBehaviour> {
public:
    static constexpr const char* className = "bgScrollling";
    static void bind(eng::Binder<bgScrollling>& b);
    void start() override;
    void update() override;
    void onDisable() override;

    float speed = 0;  // texture widths per second

private:
    eng::Sprite& ownSprite() const;
    void setSharedOffset(eng::Vec2 offset);

    eng::Vec2 savedOffset;
    bool saved_ = false;  // nothing to put back before start-up
};

// Slides a backdrop left at scrollSpeed and jumps it back by tileSizeZ each
// time it has slid that far. Scrollers with the same settings stay in step,
// since they follow the time since the start of play.
class Done_BGScroller : public eng::Bound<Done_BGScroller, GameBehaviour> {
public:
    static constexpr const char* className = "Done_BGScroller";
    static void bind(eng::Binder<Done_BGScroller>& b);
    void start() override { startPosition = object().position(); }
    void update() override;

    float scrollSpeed = 0;  // units per second
    float tileSizeZ = 0;    // units after which the scroll wraps

private:
    eng::Vec3 startPosition;
};

// `value` wrapped into [0, length); 0 when the range is empty.
double wrapInto(double value, double length);

}  // namespace game
