#include "tests/scenes/ChildPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "engine/ads/BannerStrip.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/PressReach.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiButton.h"
#include "game/framework/LevelOrder.h"
#include "game/framework/SprelButton.h"
#include "game/interaction/DragMechanics.h"

namespace scenetest {

namespace {

constexpr int kStandInHouse = 11;   // a build index no scene file uses
constexpr int kSettle = 3;          // frames standing still before a place counts as a wait
constexpr int kPatience = 30;       // frames the child lets a wait last before acting (0.5 s)
constexpr float kSweepStep = 0.3f;  // world units between the points of a sweep
constexpr float kStill = 1e-5f;

// The house root that level 8 builds and keeps alive, as an empty stand-in.
void keptHouse(eng::World& w) { w.create("zorbel").keepAlive(); }

Box colliderBox(const eng::Collider& c) {
    eng::Affine m = c.object().worldMatrix();
    eng::Vec3 h = c.size * 0.5f;
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            eng::Vec3 p = m.apply(c.center + eng::Vec3{h.x * sx, h.y * sy, 0});
            b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        }
    return b;
}

bool usable(const eng::Collider* c) { return c && c->enabled() && !c->removed(); }

const game::DragMechanics* dragHandler(const eng::Object& o) {
    for (const auto& c : o.components())
        if (auto* d = dynamic_cast<const game::DragMechanics*>(c.get()); d && d->enabled() && !d->removed()) return d;
    return nullptr;
}

std::string at(eng::Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

}  // namespace

ChildPlayer::ChildPlayer(int index) {
    if (index == game::kFinale) {
        // The finale shows the house that level 8 built; played on its own it gets a stand-in.
        h_.launch(0);
        h_.load(keptHouse, kStandInHouse);
        h_.load(index);
    } else {
        h_.launch(index);
    }
    start();
}

ChildPlayer::ChildPlayer(const eng::SceneBuilder& scene) {
    h_.launch(0);
    h_.load(scene, kStandInHouse);
    start();
}

void ChildPlayer::start() {
    eventsAtStart_ = h_.events().size();
    bannerAtTop_ = h_.ads().bannerShown && h_.ads().bannerPosition == eng::AdPosition::Top;
}

std::vector<ChildPlayer::Touchable> ChildPlayer::touchables() {
    std::vector<Touchable> out;
    h_.world().forEachObject([&](eng::Object& o) {
        if (!o.activeInHierarchy()) return;
        const auto* collider = o.get<eng::Collider>();
        if (auto* b = o.get<game::SprelButton>(); b && b->enabled() && usable(collider))
            out.push_back({&o, Kind::Button, colliderBox(*collider)});
        if (auto* u = o.get<eng::UiButton>(); u && u->interactable && u->enabled()) {
            eng::Vec3 p = o.position();
            out.push_back({&o,
                           Kind::UiButton,
                           {p.x - u->size.x / 2, p.y - u->size.y / 2, p.x + u->size.x / 2, p.y + u->size.y / 2}});
        }
        if (dragHandler(o) && usable(collider)) out.push_back({&o, Kind::Piece, colliderBox(*collider)});
    });
    return out;
}

bool ChildPlayer::inView(const Box& b) const {
    return b.x1 > view_.x0 && b.x0 < view_.x1 && b.y1 > view_.y0 && b.y0 < view_.y1;
}

bool ChildPlayer::underStrip(const Box& b) const {
    return bannerAtTop_ ? b.y1 > strip_.y0 - kClearOfStrip : b.y0 < strip_.y1 + kClearOfStrip;
}

// Everything touchable that has stood still for a few frames waits for the
// child there: its touch box must be 12 px (at 720p) clear of the banner's
// strip.
void ChildPlayer::look(Result& r) {
    if (const eng::Camera* cam = eng::mainCamera(h_.world())) {
        eng::Rect r = cam->viewRect();
        view_ = {r.x0, r.y0, r.x1, r.y1};
        eng::Rect s =
            eng::bannerStripInWorld(h_.world(), bannerAtTop_ ? eng::AdPosition::Top : eng::AdPosition::Bottom);
        strip_ = {s.x0, s.y0, s.x1, s.y1};
    }
    const long frame = h_.world().time().frame;
    std::map<std::string, Watch> next;
    for (const Touchable& t : touchables()) {
        const std::string& name = t.object->name();
        eng::Vec3 p = t.object->position();
        Watch w{p, 0, frame, false};
        if (auto it = watch_.find(name); it != watch_.end()) {
            const eng::Vec3 d = p - it->second.pos;
            if (std::fabs(d.x) < kStill && std::fabs(d.y) < kStill) w = it->second, ++w.still;
        }
        if (w.still >= kSettle && inView(t.box)) {
            if (!w.counted) ++r.waits, w.counted = true;
            std::string place = "\"" + name + "\" waits at " + at(p);
            if (underStrip(t.box) && std::find_if(r.under.begin(), r.under.end(), [&](const std::string& u) {
                                         return u.rfind(place, 0) == 0;
                                     }) == r.under.end()) {
                char edge[96];
                std::snprintf(edge, sizeof edge,
                              ": its touch box reaches y %.2f, within 12 px of the banner strip (%s y %.2f)",
                              static_cast<double>(bannerAtTop_ ? t.box.y1 : t.box.y0), bannerAtTop_ ? "above" : "below",
                              static_cast<double>(bannerAtTop_ ? strip_.y0 : strip_.y1));
                r.under.push_back(place + edge);
            }
        }
        next[name] = w;
    }
    watch_ = std::move(next);
}

// The child acts on what has waited long enough: first the back key, once;
// then what it has touched least, what has waited longest first.
bool ChildPlayer::act(Result& r) {
    const Touchable* pick = nullptr;
    auto rank = [&](const Touchable& t) {
        const std::string& n = t.object->name();
        return std::make_tuple(acted_[n], watch_[n].since, n);
    };
    const auto all = touchables();
    for (const Touchable& t : all)
        if (watch_[t.object->name()].still >= kPatience && inView(t.box) && (!pick || rank(t) < rank(*pick))) pick = &t;
    if (!pick) return false;
    if (!pressedBack_) {
        pressedBack_ = true;
        r.story += "back key; ";
        h_.pressBack();
        return true;
    }
    const std::string name = pick->object->name();
    const int times = acted_[name]++;
    watch_.clear();  // every place is looked at afresh after the child's move
    if (pick->kind != Kind::Piece) {
        r.story += "tap " + name + "; ";
        h_.tapAt(eng::aimPoint(*pick->object));
        return true;
    }
    eng::Object* outline = h_.world().tryFind(name + "a");
    if (outline && times == 0) {
        r.story += "drag " + name + " to its outline; ";
        h_.drag(name, outline->position().xy(), 0.5);
    } else {
        r.story += "sweep " + name + "; ";
        sweep(name);
    }
    return true;
}

bool ChildPlayer::carriesHandler(const std::string& piece) {
    eng::Object* o = h_.world().tryFind(piece);
    return o && dragHandler(*o);
}

// Holds the piece and moves the finger row by row over the whole view, one
// point a frame, until the piece snaps in (its handler goes) or the view is done.
void ChildPlayer::sweep(const std::string& piece) {
    h_.press(piece);
    h_.step();
    bool leftToRight = true;
    for (float y = view_.y1 - kSweepStep / 2; y > view_.y0 && carriesHandler(piece); y -= kSweepStep) {
        for (int i = 0;; ++i) {
            float x = leftToRight ? view_.x0 + kSweepStep / 2 + static_cast<float>(i) * kSweepStep
                                  : view_.x1 - kSweepStep / 2 - static_cast<float>(i) * kSweepStep;
            if (x < view_.x0 || x > view_.x1 || !carriesHandler(piece)) break;
            h_.moveTo({x, y});
            h_.step();
        }
        leftToRight = !leftToRight;
    }
    h_.release();
    h_.step();
}

bool ChildPlayer::ended() {
    if (h_.app().quitCalls > 0) return true;
    const auto& events = h_.events();
    return std::any_of(events.begin() + static_cast<std::ptrdiff_t>(eventsAtStart_), events.end(),
                       [](const eng::Event& e) { return e.type == eng::EventType::Load; });
}

ChildPlayer::Result ChildPlayer::play(double limitSeconds) {
    Result r;
    const long last = h_.world().time().frame + std::lround(limitSeconds / h_.dt());
    while (h_.world().time().frame < last) {
        if (ended()) {
            r.finished = true;
            break;
        }
        look(r);
        if (!act(r)) h_.step();
    }
    return r;
}

}  // namespace scenetest
