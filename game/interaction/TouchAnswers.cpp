#include "game/interaction/TouchAnswers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/FieldCodec.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteCatalogue.h"
#include "engine/input/PointerDispatch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenService.h"
#include "game/framework/SprelButton.h"
#include "game/interaction/DragMechanics.h"

namespace eng::detail {

// A row: {"object": "sun", "moves": "sun", "answer": "bounce", "cue": "boop"}.
template <>
struct FieldCodec<game::TouchAnswer> {
    static const char* typeName() { return "answer row"; }
    static void decode(const nlohmann::json& j, FieldContext& ctx, game::TouchAnswer& out) {
        if (!j.is_object()) wrongType("an answer row object", j);
        if (!j.contains("object")) throw FieldError("a row needs an \"object\"");
        for (const auto& [key, value] : j.items()) {
            try {
                member(key, value, ctx, out);
            } catch (const FieldError& err) {
                rethrowNested((nlohmann::json::json_pointer() / key).to_string(), "field \"" + key + "\"", err);
            }
        }
    }

private:
    static void member(const std::string& key, const nlohmann::json& v, FieldContext& ctx, game::TouchAnswer& out) {
        if (key == "object") {
            FieldCodec<std::string>::decode(v, ctx, out.object);
        } else if (key == "moves") {
            FieldCodec<std::string>::decode(v, ctx, out.moves);
        } else if (key == "cue") {
            FieldCodec<std::string>::decode(v, ctx, out.cue);
        } else if (key == "answer") {
            std::string name;
            FieldCodec<std::string>::decode(v, ctx, name);
            if (name == "wiggle")
                out.answer = game::Answer::Wiggle;
            else if (name == "bounce")
                out.answer = game::Answer::Bounce;
            else if (name == "hop")
                out.answer = game::Answer::Hop;
            else if (name == "shake")
                out.answer = game::Answer::Shake;
            else
                throw FieldError("expected \"wiggle\", \"bounce\", \"hop\" or \"shake\", got " + excerpt(v.dump()));
        } else {
            throw FieldError("unknown key (a row has object, moves, answer, cue)");
        }
    }
};

}  // namespace eng::detail

namespace game {

namespace {

constexpr float kUnseen = 1.0f / 510;  // an alpha that rounds to nothing on screen

// How each answer moves, over its seconds: a swing that dies away.
struct Shape {
    float seconds;
    float amplitude;  // degrees (wiggle), share of the scale (bounce), world units (hop, shake)
    float cycles;     // to and fro over the seconds
};
constexpr Shape shapeOf(Answer a) {
    switch (a) {
        case Answer::Wiggle: return {0.5f, 8, 1.75f};
        case Answer::Bounce: return {0.45f, 0.12f, 1.25f};
        case Answer::Hop: return {0.35f, 0.18f, 0.5f};
        case Answer::Shake: return {0.32f, 0.07f, 2.25f};
    }
    return {0, 0, 0};
}

// The swing at `elapsed` seconds: -1..1 times the amplitude, dying away to 0.
float swing(Answer a, float elapsed) {
    const Shape s = shapeOf(a);
    const float f = std::clamp(elapsed / s.seconds, 0.0f, 1.0f);
    const float wave = std::sin(2 * std::numbers::pi_v<float> * s.cycles * f);
    if (a == Answer::Hop) return s.amplitude * wave;  // half a wave: up and down once
    return s.amplitude * wave * (1 - f);
}

// The tween kinds that drive what an answer moves.
bool drivenBy(eng::TweenKind k, Answer a) {
    switch (a) {
        case Answer::Wiggle: return k == eng::TweenKind::Rotate;
        case Answer::Bounce: return k == eng::TweenKind::Scale;
        case Answer::Hop:
        case Answer::Shake: return k == eng::TweenKind::Move || k == eng::TweenKind::Shake;
    }
    return false;
}

bool seen(const eng::Sprite& s) { return s.enabled() && s.color.a >= kUnseen; }

// Whether the world point lies on the sprite as drawn (its frame's rectangle
// about its pivot, through the object's transform).
bool onSprite(const eng::World& w, const eng::Object& o, const eng::Sprite& s, eng::Vec3 at) {
    const eng::Vec2 size = s.drawnSize();
    eng::Vec2 pivot{0.5f, 0.5f};
    if (const eng::FrameInfo* f = eng::sprites(w).info(s.frame)) pivot = f->pivot;
    const eng::Vec3 p = o.worldMatrix().inverse().apply(at);
    return p.x >= -pivot.x * size.x && p.x <= (1 - pivot.x) * size.x && p.y >= -pivot.y * size.y &&
           p.y <= (1 - pivot.y) * size.y;
}

// The sorting order of the front-most sprite of `o` (or, without one of its
// own, of its descendants) that the point lies on; nothing when none.
std::optional<int> orderAt(const eng::World& w, const eng::Object& o, eng::Vec3 at) {
    if (!o.activeInHierarchy()) return std::nullopt;
    if (const auto* s = o.get<eng::Sprite>()) {
        if (seen(*s) && onSprite(w, o, *s, at)) return s->order;
        return std::nullopt;
    }
    std::optional<int> best;
    for (const eng::Object* c : o.children())
        if (auto order = orderAt(w, *c, at); order && (!best || *order > *best)) best = order;
    return best;
}

// What the player can do with the object now, as PlayerOffers reads it: a
// button switched on, a piece handed over.
bool offers(const eng::Object& o) {
    for (const auto& c : o.components()) {
        if (c->removed() || !c->enabled()) continue;
        if (dynamic_cast<const SprelButton*>(c.get())) return true;
        if (const auto* d = dynamic_cast<const DragMechanics*>(c.get()); d && d->placementTarget()) return true;
    }
    return false;
}

const SprelButton* buttonOf(const eng::Object& o) {
    for (const auto& c : o.components())
        if (const auto* b = dynamic_cast<const SprelButton*>(c.get()); b && !b->removed()) return b;
    return nullptr;
}

}  // namespace

void TouchAnswers::bind(eng::Binder<TouchAnswers>& b) { b.field("rows", &TouchAnswers::rows); }

const TouchAnswer* TouchAnswers::answering(eng::Vec2 screen) const {
    const eng::Camera* cam = eng::mainCamera(world());
    if (!cam) return nullptr;
    const eng::Vec3 at = cam->screenToWorld({screen.x, screen.y, 0});
    if (eng::pointerDispatch(world()).takingPressAt(*cam, screen)) return nullptr;
    if (auto hit = eng::raycast(world(), cam->screenRay(screen))) {
        const eng::Object& o = hit->collider->object();
        for (const TouchAnswer& row : rows)
            if (row.object == o.name()) return offers(o) ? nullptr : &row;
        return nullptr;
    }
    const TouchAnswer* front = nullptr;
    int frontOrder = 0;
    for (const TouchAnswer& row : rows) {
        const eng::Object* o = world().tryFind(row.object);
        if (!o || o->get<eng::Collider>()) continue;  // one with a collider answers through it
        if (auto order = orderAt(world(), *o, at); order && (!front || *order > frontOrder)) {
            front = &row;
            frontOrder = *order;
        }
    }
    return front;
}

void TouchAnswers::update() {
    rest();
    // The presses that begin in this frame: each finger's, and the mouse's
    // (the first finger drives the pointer too: it is answered once).
    const eng::InputState& in = world().input();
    std::vector<eng::Vec2> presses;
    if (in.multiTouch)
        for (const eng::Touch& t : in.touches)
            if (t.phase == eng::TouchPhase::Began) presses.push_back(t.position);
    if (in.pointerDown &&
        std::ranges::none_of(presses, [&](eng::Vec2 p) { return p.x == in.pointer.x && p.y == in.pointer.y; }))
        presses.push_back(in.pointer);
    for (eng::Vec2 p : presses)
        if (const TouchAnswer* row = answering(p)) answer(*row);
    animate(world().time().deltaTime);
}

// A button of the table that is switched off rests, dimmed; switched on, it
// is drawn in its own colours again. A level's tint (its alpha) while it
// rests is dimmed too.
void TouchAnswers::rest() {
    for (const TouchAnswer& row : rows) {
        eng::Object* o = world().tryFind(row.object);
        const SprelButton* button = o ? buttonOf(*o) : nullptr;
        auto* sprite = o ? o->get<eng::Sprite>() : nullptr;
        if (!button || !sprite) continue;
        const bool dimmed = std::ranges::find(dimmed_, o->id()) != dimmed_.end();
        const float a = sprite->color.a;
        if (!button->enabled()) {
            sprite->color = {kRestingShade, kRestingShade, kRestingShade, a};
            if (!dimmed) dimmed_.push_back(o->id());
        } else if (dimmed) {
            sprite->color = {1, 1, 1, a};
            std::erase(dimmed_, o->id());
        }
    }
}

bool TouchAnswers::pushedBack(const eng::Object& o, Answer a) const {
    const eng::TweenService& tweens = eng::tweens(world());
    for (auto k : {eng::TweenKind::Move, eng::TweenKind::Scale, eng::TweenKind::Rotate, eng::TweenKind::Shake})
        if (drivenBy(k, a) && tweens.isTweening(o, k)) return true;
    return false;
}

void TouchAnswers::answer(const TouchAnswer& row) {
    if (eng::Object* cue = row.cue.empty() ? nullptr : world().tryFind(row.cue)) playCue(*cue);
    eng::Object* o = world().tryFind(row.moves.empty() ? row.object : row.moves);
    if (!o || pushedBack(*o, row.answer)) return;
    for (Motion& m : motions_)
        if (m.object == o->id()) {
            m.elapsed = 0;  // tapped again: it swings afresh from where it rests
            m.answer = row.answer;
            return;
        }
    motions_.push_back({o->id(), row.answer, 0, o->localPosition(), o->localScale(), o->localRotation()});
}

void TouchAnswers::animate(float dt) {
    std::erase_if(motions_, [&](Motion& m) {
        eng::Object* o = world().get(m.object);
        if (!o || pushedBack(*o, m.answer)) return true;  // gone, or a tween has taken it over where it is
        m.elapsed += dt;
        const bool done = m.elapsed >= shapeOf(m.answer).seconds;
        const float v = done ? 0 : swing(m.answer, m.elapsed);
        switch (m.answer) {
            case Answer::Wiggle: o->setLocalRotation(m.rotation * eng::Quat::euler({0, 0, v})); break;
            case Answer::Bounce: o->setLocalScale({m.scale.x * (1 + v), m.scale.y * (1 - v), m.scale.z}); break;
            case Answer::Hop: o->setLocalPosition(m.position + eng::Vec3{0, v, 0}); break;
            case Answer::Shake: o->setLocalPosition(m.position + eng::Vec3{v, 0, 0}); break;
        }
        return done;
    });
}

}  // namespace game
