#include "game/autoplay/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiButton.h"

namespace game {

namespace {

// The box `size` about `centre` in the object's own units, through its world matrix.
FocusBox turned(const eng::Object& o, eng::Vec2 centre, eng::Vec2 size) {
    eng::Affine m = o.worldMatrix();
    FocusBox b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (float fx : {-0.5f, 0.5f})
        for (float fy : {-0.5f, 0.5f}) {
            eng::Vec3 p = m.apply({centre.x + fx * size.x, centre.y + fy * size.y, 0});
            b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y)};
            b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y)};
        }
    return b;
}

}  // namespace

std::optional<FocusBox> focusBox(const eng::World& world, const std::string& object) {
    const eng::Object* o = world.tryFind(object);
    if (!o || o->destroyed()) return std::nullopt;
    if (const auto* c = o->get<eng::Collider>()) return turned(*o, {c->center.x, c->center.y}, {c->size.x, c->size.y});
    if (const auto* b = o->get<eng::UiButton>()) {
        eng::Vec3 at = o->position(), s = o->lossyScale();
        eng::Vec2 half{b->size.x * std::fabs(s.x) / 2, b->size.y * std::fabs(s.y) / 2};
        return FocusBox{{at.x - half.x, at.y - half.y}, {at.x + half.x, at.y + half.y}};
    }
    if (const auto* s = o->get<eng::Sprite>()) {
        eng::Vec2 size = s->drawnSize();
        eng::Vec2 pivot{0.5f, 0.5f};
        if (const eng::FrameInfo* f = eng::sprites(world).info(eng::sprites(world).idOf(s->frame))) pivot = f->pivot;
        return turned(*o, {(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y}, size);
    }
    eng::Vec3 at = o->position();
    return FocusBox{{at.x - 0.5f, at.y - 0.5f}, {at.x + 0.5f, at.y + 0.5f}};
}

namespace focusring {

namespace {
constexpr float kArm = 0.56f;      // world units from a corner's pivot to the end of an arm, at full size
constexpr float kArmShare = 0.7f;  // of a side that two arms may take
constexpr float kShortest = 0.5f;  // the smallest corner, of its full size
}  // namespace

void erase(eng::Overlay& overlay) {
    std::erase_if(overlay, [](const eng::OverlaySprite& s) { return s.frame == kCornerFrame; });
}

// The corner frame is the top left one, its pivot where its two arms meet;
// turned by a quarter, a half and three quarters it makes the others.
void draw(eng::Overlay& overlay, const FocusBox& box, double now) {
    erase(overlay);
    double phase = std::fmod(now, kPeriod) / kPeriod;
    float out = kMargin + kSwell * static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase));
    eng::Vec2 lo{box.low.x - out, box.low.y - out}, hi{box.high.x + out, box.high.y + out};
    // Round a small target the corners are shorter, so that their arms leave a gap between them.
    float side = std::min(hi.x - lo.x, hi.y - lo.y);
    float scale = std::clamp(side * kArmShare / (2 * kArm), kShortest, 1.0f);
    const struct {
        eng::Vec2 at;
        float angle;
    } corners[] = {{{lo.x, hi.y}, 0}, {{lo.x, lo.y}, 90}, {{hi.x, lo.y}, 180}, {{hi.x, hi.y}, 270}};
    for (const auto& c : corners) overlay.push_back({kCornerFrame, {c.at.x, c.at.y, 0}, {scale, scale}, c.angle, 1});
}

}  // namespace focusring

}  // namespace game
