/*
 * Three ways of moving a backdrop. ScrollScript adds a step per frame scaled by the frame time,
 * while the other two compute their place from the play time through wrapInto, so they hold no
 * running total. bgScrollling writes its offset to the sprites sharing its frame and restores the
 * saved one when disabled.
 */
#include "game/interaction/Scrollers.h"

#include <cmath>
#include <sstream>

#include "engine/content/FieldCodec.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"

namespace game {

double wrapInto(double value, double length) {
    if (!(length > 0)) return 0;
    // Flooring also brings negative values into range: -0.25 with length 1 gives -0.25 + 1 = 0.75.
    double r = value - std::floor(value / length) * length;
    return r >= length ? 0 : r;  // rounding can land exactly on the end
}

void ScrollScript::bind(eng::Binder<ScrollScript>& b) {
    b.field("speed", &ScrollScript::speed).field("direction", &ScrollScript::direction);
}

void ScrollScript::update() {
    float dt = world().time().deltaTime;
    object().translateSelf(eng::Vec3{speed.x * direction.x, speed.y * direction.y, 0} * dt);
}

void bgScrollling::bind(eng::Binder<bgScrollling>& b) { b.field("speed", &bgScrollling::speed); }

eng::Sprite& bgScrollling::ownSprite() const { return object().require<eng::Sprite>("sprite"); }

void bgScrollling::setSharedOffset(eng::Vec2 offset) {
    const std::string& frame = ownSprite().frame;
    ownSprite().textureOffset = offset;
    if (frame.empty()) return;  // an unnamed texture is nobody else's
    world().forEachObject([&](eng::Object& o) {
        if (auto* s = o.get<eng::Sprite>(); s && s->frame == frame) s->textureOffset = offset;
    });
}

void bgScrollling::start() {
    // Must be read before the first update overwrites it, since onDisable restores this value.
    savedOffset = ownSprite().textureOffset;
    saved_ = true;
    for (const char* name : {"collision", "partical1"}) {
        find(name).require<eng::ParticleSystem>("particle system").order = 50;
        burst(name);
    }
}

void bgScrollling::update() {
    float x = static_cast<float>(wrapInto(world().time().time * speed, 1));
    std::ostringstream line;
    line << "X1 :" << x;
    log(line.str());
    setSharedOffset({x, 0});
}

void bgScrollling::onDisable() {
    if (saved_) setSharedOffset(savedOffset);
}

void Done_BGScroller::bind(eng::Binder<Done_BGScroller>& b) {
    b.field("scrollSpeed", &Done_BGScroller::scrollSpeed).field("tileSizeZ", &Done_BGScroller::tileSizeZ);
}

void Done_BGScroller::update() {
    float s = static_cast<float>(wrapInto(world().time().time * scrollSpeed, tileSizeZ));
    // Measured from the start position: with speed 2 and tile 10, at 6 s the scroll is 12, wrapped
    // to 2 units left.
    object().setPosition(startPosition + eng::Vec3{-s, 0, 0});
}

}  // namespace game
