#include "game/autoplay/ShowMe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"

namespace game {

namespace {

constexpr const char* kHandFrame = "ui/hand";
constexpr eng::Vec2 kApproach{0.7f, -0.8f};  // the hand glides in from below and to the right
constexpr float kHandScale = 1.25f;          // of the hand's frame
constexpr float kPressed = 0.85f;            // the hand's scale while it presses, of kHandScale

float smooth(double f) {
    auto x = static_cast<float>(std::clamp(f, 0.0, 1.0));
    return x * x * (3 - 2 * x);
}

// 0 before a, 1 after b, smoothly between.
float ramp(double t, double a, double b) { return smooth((t - a) / (b - a)); }

eng::Vec2 lerp(eng::Vec2 a, eng::Vec2 b, float f) { return a + (b - a) * f; }

}  // namespace

ShowMe::ShowMe(eng::World& world) : world_(world), ranking_(world) {}

ShowMe::~ShowMe() { hide(); }

void ShowMe::hide() {
    lesson_.reset();
    eng::graphics(world_).overlay().clear();
}

void ShowMe::afterFrame(bool touched, bool adCardShowing) {
    double now = world_.time().time;
    if (touched || adCardShowing) {
        lastTouch_ = now;
        if (lesson_) hide();
        return;
    }
    if (now - lastTouch_ < kIdle) return;
    if (now >= nextLook_) look(now);
    if (lesson_) draw(now);
}

// What to show: the first of what is open. A lesson that still fits goes on
// to its end; then it begins again, from what is open then.
void ShowMe::look(double now) {
    nextLook_ = now + kLook;
    std::vector<PlayerOffer> offers = playerOffers(world_, false);
    const PlayerOffer* best = ranking_.best(offers);
    const eng::Camera* camera = eng::mainCamera(world_);
    if (!best || !camera) return hide();
    double cycle = lesson_ && lesson_->drag ? kDragCycle : kTapCycle;
    if (lesson_ && lesson_->object == best->object && now - lesson_->startedAt < cycle) return;
    const eng::Object* o = world_.tryFind(best->object);
    if (!o) return hide();
    eng::Vec3 at = camera->screenToWorld({best->screen.x, best->screen.y, 0});
    Lesson l;
    l.object = best->object;
    l.from = l.to = {at.x, at.y};
    l.startedAt = now;
    if (best->kind == PlayerOffer::Kind::Drag) {
        eng::Vec3 piece = o->position();
        l.drag = true;
        l.copyTravel = best->target - eng::Vec2{piece.x, piece.y};
        l.to = l.from + l.copyTravel;
        if (const auto* s = o->get<eng::Sprite>()) {
            const eng::FrameInfo* f = eng::sprites(world_).info(eng::sprites(world_).idOf(s->frame));
            eng::Vec2 drawn = s->drawnSize();
            eng::Affine m = o->worldMatrix();
            float sx = std::hypot(m.m[0][0], m.m[1][0]), sy = std::hypot(m.m[0][1], m.m[1][1]);
            if (f && f->size.x > 0 && f->size.y > 0)
                l.copy = {s->frame, piece, {drawn.x / f->size.x * sx, drawn.y / f->size.y * sy}, 0, 0};
        }
    }
    lesson_ = l;
}

// The lesson at `now`: the hand fades in, glides onto the spot, presses;
// a tap lifts and fades; a drag carries the faint copy to its place first.
void ShowMe::draw(double now) {
    const Lesson& l = *lesson_;
    double t = now - l.startedAt;
    eng::Overlay& overlay = eng::graphics(world_).overlay();
    overlay.clear();
    double carryEnd = l.drag ? 2.1 : 0.9;  // the press lasts from 0.7 s to here
    float press = ramp(t, 0.6, 0.75) - ramp(t, carryEnd, carryEnd + 0.2);
    float carried = l.drag ? ramp(t, 0.8, 2.0) : 0;
    float alpha = ramp(t, 0, 0.5) - ramp(t, carryEnd + 0.3, carryEnd + 0.8);
    eng::Vec2 tip = lerp(l.from + kApproach * (1 - ramp(t, 0, 0.6)), l.to, carried);
    if (l.drag && !l.copy.frame.empty()) {
        eng::OverlaySprite copy = l.copy;
        eng::Vec2 p = eng::Vec2{copy.position.x, copy.position.y} + l.copyTravel * carried;
        copy.position = {p.x, p.y, 0};
        copy.alpha = kCopyAlpha * std::min(ramp(t, 0.6, 0.75), alpha);
        if (copy.alpha > 0) overlay.push_back(copy);
    }
    float scale = kHandScale * (1 - (1 - kPressed) * press);
    if (alpha > 0) overlay.push_back({kHandFrame, {tip.x, tip.y, 0}, {scale, scale}, 0, alpha});
}

}  // namespace game
