#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace eng {
namespace {

// Frame times add up with rounding; a leg or a delay this close to its end
// is over, so a 1 s tween at 1/60 s ends on the 60th frame, not the 61st.
constexpr double kTimeSlack = 1e-5;
constexpr size_t kKinds = 4;

}  // namespace

struct TweenService::Impl {
    World& world;
    // Slot i of `tweens` and of `orders` belong together. Dead tweens stay in
    // place until compact(), so slots never move while update() walks them.
    std::vector<Tween> tweens;
    std::vector<TweenOrder> orders;
    // (object index, kind) -> slot + 1; 0 when that object has no tween of that kind.
    std::vector<uint32_t> slotOf;
    size_t dead = 0;
    bool updating = false;

    explicit Impl(World& w) : world(w) {}

    static size_t keyOf(ObjectId id, TweenKind kind) { return id.index * kKinds + static_cast<size_t>(kind); }

    // The live tween of that kind on that object.
    std::optional<size_t> find(ObjectId id, TweenKind kind) const {
        size_t key = keyOf(id, kind);
        if (key >= slotOf.size() || slotOf[key] == 0) return std::nullopt;
        size_t slot = slotOf[key] - 1;
        const Tween& t = tweens[slot];
        if (t.object != id || t.is(Tween::Dead)) return std::nullopt;
        return slot;
    }

    void kill(size_t slot) {
        Tween& t = tweens[slot];
        if (t.is(Tween::Dead)) return;
        t.set(Tween::Dead, true);
        ++dead;
        size_t key = keyOf(t.object, t.kind);
        if (slotOf[key] == slot + 1) slotOf[key] = 0;
    }

    void add(const Tween& t, TweenOrder order) {
        size_t key = keyOf(t.object, t.kind);
        if (key >= slotOf.size()) slotOf.resize(std::max(key + 1, slotOf.size() * 2), 0);
        // An entry left by an object whose index has been reused: that object is gone.
        if (slotOf[key] != 0) kill(slotOf[key] - 1);
        tweens.push_back(t);
        orders.push_back(std::move(order));
        slotOf[key] = static_cast<uint32_t>(tweens.size());
    }

    // Swap-removes the dead tweens; never called while update() walks the slots.
    void compact() {
        if (updating || dead == 0) return;
        for (size_t i = 0; i < tweens.size();) {
            if (!tweens[i].is(Tween::Dead)) {
                ++i;
                continue;
            }
            size_t last = tweens.size() - 1;
            if (i != last) {
                tweens[i] = tweens[last];
                orders[i] = std::move(orders[last]);
                if (!tweens[i].is(Tween::Dead))
                    slotOf[keyOf(tweens[i].object, tweens[i].kind)] = static_cast<uint32_t>(i + 1);
            }
            tweens.pop_back();
            orders.pop_back();
        }
        dead = 0;
    }

    void emit(const Object& o, TweenKind kind, const char* action) {
        world.emit(
            {.type = EventType::Tween, .object = o.name(), .name = std::string(tweenKindName(kind)), .action = action});
    }

    void request(TweenKind kind, Object& target, TweenOrder order) {
        if (auto slot = find(target.id(), kind)) {
            if (orders[*slot] == order) return;  // the running tween keeps its progress
            kill(*slot);
            emit(target, kind, "replace");
        }
        Tween tween = makeTween(target.id(), kind, order.plan);
        add(tween, std::move(order));
        emit(target, kind, "start");
        compact();
    }

    template <class F>
    void forEachOf(const Object& target, F&& f) {
        for (size_t k = 0; k < kKinds; ++k)
            if (auto slot = find(target.id(), static_cast<TweenKind>(k))) f(*slot);
        compact();
    }

    // Every tween, every frame. A started move, scale or rotate in the middle
    // of a leg (nearly all of them, nearly always) is worked out right here,
    // curve and all; the rest goes to step().
    void update(float dt) {
        updating = true;
        // Tweens requested by completions during this walk start next frame.
        const size_t count = tweens.size();
        const double delta = dt;
        Tween* all = tweens.data();
        for (size_t i = 0; i < count; ++i) {
            Tween& t = all[i];
            if (t.flags & (Tween::Dead | Tween::Paused)) [[unlikely]]
                continue;
            Object* o = world.get(t.object);
            if (!o) [[unlikely]] {
                kill(i);
                continue;
            }
            if (!o->activeInHierarchy()) [[unlikely]]
                continue;  // an inactive object's tweens wait, like its behaviours
            t.elapsed += delta;
            if (t.is(Tween::Started) && t.elapsed < t.duration - kTimeSlack) [[likely]] {
                const Vec3 v = tweenValue(t, static_cast<float>(t.elapsed / t.duration));
                if (t.kind == TweenKind::Move) {
                    o->setPosition(v);
                    continue;
                }
                if (t.kind == TweenKind::Scale) {
                    o->setLocalScale(v);
                    continue;
                }
                if (t.kind == TweenKind::Rotate) {
                    o->setEulerAngles(v);
                    continue;
                }
            }
            step(i, *o);
            all = tweens.data();  // a completion may have added tweens
        }
        updating = false;
        compact();
    }

    // A tween whose delay may be over, a tween at the end of a leg, or a
    // shake; its frame time has been added.
    [[gnu::noinline]] void step(size_t i, Object& o) {
        Tween& t = tweens[i];
        if (!t.is(Tween::Started)) {
            if (t.elapsed < -kTimeSlack) return;
            t.elapsed = std::max(0.0, t.elapsed);  // the rest of this frame after the delay counts
            startTween(t, orders[i].plan, o);
        }
        if (t.elapsed < t.duration - kTimeSlack)
            applyTween(t, o, static_cast<float>(t.elapsed / t.duration), world.random());
        else
            endLeg(i, o);
    }

    // The tween has reached the end of a leg: settle exactly there, then
    // either end it or start the next leg(s) with the time left over.
    void endLeg(size_t i, Object& o) {
        Tween& t = tweens[i];
        if (t.loop == LoopType::None) {
            settleTween(t, o, t.is(Tween::Backward));
            TweenKind kind = t.kind;
            std::string method = orders[i].then.method;
            ObjectId target = orders[i].then.target.value_or(t.object);
            kill(i);
            complete(o, kind, std::move(method), target);
            return;
        }
        long legs = 1;
        if (t.duration > kTimeSlack) {
            legs = std::max(1L, static_cast<long>(std::floor((t.elapsed + kTimeSlack) / t.duration)));
            t.elapsed = std::max(0.0, t.elapsed - static_cast<double>(legs) * t.duration);
        } else {
            t.elapsed = 0;  // a zero-length loop ends one leg per frame
        }
        bool cameBack = false;
        if (t.loop == LoopType::PingPong) {
            if (legs % 2 != 0) t.set(Tween::Backward, !t.is(Tween::Backward));
            cameBack = !t.is(Tween::Backward);
        }
        settleTween(t, o, cameBack);
        TweenKind kind = t.kind;
        for (long k = 0; k < legs; ++k) {
            // The completion may stop or replace this tween; its slot stays put.
            complete(o, kind, orders[i].then.method, orders[i].then.target.value_or(tweens[i].object));
            if (tweens[i].is(Tween::Dead)) return;
        }
    }

    // Takes the name by value: the call may add tweens and move `orders`.
    void complete(Object& o, TweenKind kind, std::string method, ObjectId targetId) {
        emit(o, kind, "complete");
        if (method.empty()) return;
        if (Object* target = world.get(targetId)) world.callIfPresent(*target, method);
    }

    void dropDead() {
        for (size_t i = 0; i < tweens.size(); ++i)
            if (!tweens[i].is(Tween::Dead) && !world.get(tweens[i].object)) kill(i);
        compact();
    }
};

TweenService::TweenService(World& world) : impl_(std::make_unique<Impl>(world)) {}
TweenService::~TweenService() = default;

void TweenService::request(TweenKind kind, Object& target, const TweenArgs& args) {
    impl_->request(kind, target, parseTweenRequest(kind, target, args));
}

void TweenService::request(TweenKind kind, Object& target, const TweenPlan& plan, TweenCompletion then) {
    checkTweenPlan(kind, target, plan);
    impl_->request(kind, target, {plan, std::move(then)});
}

void TweenService::pause(Object& target) {
    impl_->forEachOf(target, [&](size_t slot) {
        Tween& t = impl_->tweens[slot];
        if (t.is(Tween::Paused)) return;
        t.set(Tween::Paused, true);
        impl_->emit(target, t.kind, "pause");
    });
}

void TweenService::resume(Object& target) {
    impl_->forEachOf(target, [&](size_t slot) {
        Tween& t = impl_->tweens[slot];
        if (!t.is(Tween::Paused)) return;
        t.set(Tween::Paused, false);
        impl_->emit(target, t.kind, "resume");
    });
}

void TweenService::stop(Object& target) {
    impl_->forEachOf(target, [&](size_t slot) {
        TweenKind kind = impl_->tweens[slot].kind;
        impl_->kill(slot);
        impl_->emit(target, kind, "stop");
    });
}

void TweenService::update(float dt) { impl_->update(dt); }
void TweenService::dropDead() { impl_->dropDead(); }

void TweenService::advance(Phase phase, const Time& time) {
    if (phase == Phase::Tweens)
        update(time.deltaTime);
    else if (phase == Phase::FrameEnd || phase == Phase::SceneUnload)
        dropDead();
}

TweenService& tweens(const World& world) { return world.system<TweenService>(); }

size_t TweenService::count() const { return impl_->tweens.size() - impl_->dead; }

bool TweenService::isTweening(const Object& target) const {
    for (size_t k = 0; k < kKinds; ++k)
        if (isTweening(target, static_cast<TweenKind>(k))) return true;
    return false;
}

bool TweenService::isTweening(const Object& target, TweenKind kind) const {
    return impl_->find(target.id(), kind).has_value();
}

}  // namespace eng
