/*
 * Carries one tween through its life on an object: makeTween() sets the delay, startTween() takes
 * the start and end values, applyTween() places the object during a leg and settleTween() at its
 * end. startTween() has to come before the last two, which read the values it stores.
 */
#include "engine/tween/Tween.h"

namespace eng {
namespace {

void setValue(TweenKind kind, Object& o, Vec3 v) {
    switch (kind) {
        case TweenKind::Move:
        case TweenKind::Shake: o.setPosition(v); break;
        case TweenKind::Scale: o.setLocalScale(v); break;
        case TweenKind::Rotate: o.setEulerAngles(v); break;
    }
}

Vec3 currentValue(TweenKind kind, const Object& o) {
    switch (kind) {
        case TweenKind::Scale: return o.localScale();
        case TweenKind::Rotate: return o.eulerAngles();
        case TweenKind::Move:
        case TweenKind::Shake: break;
    }
    return o.position();
}

}  // namespace

Tween makeTween(ObjectId object, TweenKind kind, const TweenPlan& plan) {
    Tween t;
    t.object = object;
    t.kind = kind;
    t.ease = plan.ease;
    t.loop = plan.loop;
    // A delay of 0.5 starts the clock at -0.5, so the first leg begins at 0.
    t.elapsed = -static_cast<double>(plan.delay);
    return t;
}

// From 350 to 10 the difference is -340, so the end becomes 370 and the turn is 20 degrees
// forward.
float endAngle(float start, float requested) {
    float d = requested - start;
    if (d < -180) return requested + 360;
    if (d > 180) return requested - 360;
    return requested;
}

void startTween(Tween& t, const TweenPlan& plan, const Object& o) {
    t.set(Tween::Started, true);
    t.from = currentValue(t.kind, o);
    if (t.kind == TweenKind::Shake) {
        t.to = {plan.axis(0), plan.axis(1), plan.axis(2)};
        t.duration = plan.time;
        return;
    }
    // Axes the plan does not name end where they start and so stay still.
    t.to = t.from;
    for (int a = 0; a < 3; ++a)
        if (plan.has(a)) t.to[a] = t.kind == TweenKind::Rotate ? endAngle(t.from[a], plan.axis(a)) : plan.axis(a);
    // The distance is measured after endAngle(), so a speed applies to the corrected turn: 20
    // degrees at 10 a second take 2 seconds.
    t.duration = plan.speed ? distance(t.from, t.to) / *plan.speed : plan.time;
}

void applyTween(Tween& t, Object& o, float fraction, Random& random) {
    if (t.kind != TweenKind::Shake) {
        setValue(t.kind, o, tweenValue(t, fraction));
        return;
    }
    if (!t.is(Tween::Shaken)) {
        t.set(Tween::Shaken, true);
        o.setPosition(t.from + t.to);
        return;
    }
    // The reach shrinks as the leg runs: an amplitude of 2 at fraction 0.75 leaves -0.5 to 0.5.
    // Offsets are added to the start position, not the current one, so the object does not drift.
    Vec3 reach = t.to * (1 - fraction);
    Vec3 offset;
    for (int a = 0; a < 3; ++a) offset[a] = random.range(-reach[a], reach[a]);
    o.setPosition(t.from + offset);
}

void settleTween(const Tween& t, Object& o, bool cameBack) {
    // A shake's `to` is an amplitude, not a place, so it must not be written as a position.
    bool atStart = t.kind == TweenKind::Shake || cameBack;
    setValue(t.kind, o, atStart ? t.from : t.to);
}

}  // namespace eng
