#include "game/autoplay/KeyPlay.h"

#include <algorithm>

#include "engine/automation/PointerDriver.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "game/autoplay/FocusOrder.h"

namespace game {

namespace {

// An ad card's close button has no object: the ring goes round a box of
// about a finger's size at its middle.
constexpr float kCloseHalf = 0.45f;

eng::Vec2 direction(eng::NavKey k) {
    switch (k) {
        case eng::NavKey::Left: return {-1, 0};
        case eng::NavKey::Right: return {1, 0};
        case eng::NavKey::Up: return {0, 1};
        default: return {0, -1};
    }
}

}  // namespace

KeyPlay::KeyPlay(eng::World& world, double scanSeconds) : world_(world), scanSeconds_(scanSeconds), ranking_(world) {}

// What the ring may go to, each with its box, in reading order.
std::vector<KeyPlay::Target> KeyPlay::targets(std::optional<eng::Vec2> adClose) const {
    std::vector<Target> all;
    for (PlayerOffer& o : playerOffers(world_, adClose, OfferedTo::Anyone)) {
        std::optional<FocusBox> box = o.object.empty() ? std::nullopt : focusBox(world_, o.object);
        if (!box) {
            const eng::Camera* camera = eng::mainCamera(world_);
            eng::Vec3 at = camera ? camera->screenToWorld({o.screen.x, o.screen.y, 0}) : eng::Vec3{};
            box = FocusBox{{at.x - kCloseHalf, at.y - kCloseHalf}, {at.x + kCloseHalf, at.y + kCloseHalf}};
        }
        all.push_back({std::move(o), *box});
    }
    std::vector<eng::Vec2> spots;
    for (const Target& t : all) spots.push_back((t.box.low + t.box.high) * 0.5f);
    std::vector<Target> ordered;
    for (size_t i : readingOrder(spots)) ordered.push_back(all[i]);
    return ordered;
}

int KeyPlay::indexOf(const std::vector<Target>& ts) const {
    for (size_t i = 0; i < ts.size(); ++i)
        if (focus_ && ts[i].offer.object == *focus_) return static_cast<int>(i);
    return -1;
}

// The ring stays on its action while that is offered; when it goes, the
// ring goes to the action autoplay would take now.
int KeyPlay::settle(const std::vector<Target>& ts, double now) {
    int at = indexOf(ts);
    if (at >= 0 || ts.empty()) return at;
    std::vector<PlayerOffer> offers;
    for (const Target& t : ts) offers.push_back(t.offer);
    const PlayerOffer* best = ranking_.best(offers);
    at = static_cast<int>(best - offers.data());
    focus_ = ts[static_cast<size_t>(at)].offer.object;
    nextScan_ = now + scanSeconds_;
    return at;
}

void KeyPlay::move(const std::vector<Target>& ts, int& at, eng::NavKey key, double now) {
    const int n = static_cast<int>(ts.size());
    if (key == eng::NavKey::Next || key == eng::NavKey::Previous) {
        at = (at + (key == eng::NavKey::Next ? 1 : n - 1)) % n;
    } else {
        std::vector<eng::Vec2> spots;
        for (const Target& t : ts) spots.push_back((t.box.low + t.box.high) * 0.5f);
        if (auto to = nearestToward(spots, static_cast<size_t>(at), direction(key))) at = static_cast<int>(*to);
    }
    focus_ = ts[static_cast<size_t>(at)].offer.object;
    nextScan_ = now + scanSeconds_;
}

void KeyPlay::press(const Target& t, double now, eng::PointerDriver& pointer) {
    ranking_.tried(t.offer.object);
    gesture_.emplace(world_, t.offer, now, pointer);
}

void KeyPlay::beforeFrame(const std::vector<eng::NavKey>& keys, bool touched, std::optional<eng::Vec2> adClose,
                          eng::PointerDriver& pointer) {
    const double now = world_.time().time;
    if (touched) {  // the ring goes; a piece on its way is let go where it is, as a finger would
        shown_ = false;
        if (gesture_) gesture_->abandon(pointer);
        gesture_.reset();
        return tell();
    }
    if (gesture_) {
        if (gesture_->step(world_, now, pointer)) {
            gesture_.reset();
            nextScan_ = now + scanSeconds_;
        }
        return;
    }
    if (!shown_ && keys.empty()) return;
    std::vector<Target> ts = targets(adClose);
    int at = shown_ ? settle(ts, now) : -1;
    for (eng::NavKey k : keys) {
        if (!shown_) {  // the first key only brings the ring
            shown_ = true;
            at = settle(ts, now);
        } else if (at >= 0 && k == eng::NavKey::Press) {
            press(ts[static_cast<size_t>(at)], now, pointer);
            break;
        } else if (at >= 0) {
            move(ts, at, k, now);
        }
    }
    if (scanSeconds_ > 0 && !gesture_ && keys.empty() && at >= 0 && now >= nextScan_)
        move(ts, at, eng::NavKey::Next, now);
    box_ = at >= 0 ? std::optional(ts[static_cast<size_t>(at)].box) : std::nullopt;
    tell();
}

// The trace hears of the ring when it comes onto an action or goes.
void KeyPlay::tell() {
    std::optional<std::string> now = shown_ && box_ ? focus_ : std::nullopt;
    if (now == told_) return;
    told_ = now;
    world_.emit({.type = eng::EventType::Focus, .object = now.value_or(""), .action = now ? "on" : "off"});
}

// The ring follows its action as it moves (a rocking sign, a carried piece).
void KeyPlay::afterFrame() {
    eng::Overlay& overlay = eng::graphics(world_).overlay();
    if (shown_ && box_ && focus_ && !focus_->empty())
        if (std::optional<FocusBox> now = focusBox(world_, *focus_)) box_ = now;
    if (shown_ && box_)
        focusring::draw(overlay, *box_, world_.time().time);
    else
        focusring::erase(overlay);
}

}  // namespace game
