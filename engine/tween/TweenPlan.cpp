/*
 * Turns an alternating key/value list into a TweenOrder, and holds a ready-made TweenPlan to the
 * same numeric rules. parseTweenRequest walks the pairs, looks each key up in a table for the
 * tween kind, and has a ValueReader convert the value, which read() stores in a Draft; a whole
 * vector is merged over the single axes last. checkTweenPlan wraps the plan's floats as request
 * values and runs them through the same reader. The first bad value throws a Fault, so a caller
 * gets a complete order or none.
 */
#include "engine/tween/TweenPlan.h"

#include "engine/core/Strings.h"

#include <cctype>
#include <cmath>

#include "engine/core/Fault.h"

namespace eng {
namespace {

enum class Key { X, Y, Z, Position, Time, Speed, Delay, EaseType, LoopType, OnComplete, OnCompleteTarget, Amount };

// One bit per kind, so a rule can hold a set of kinds: Move is 1 and Shake is 8, which makes kAll
// 15 and kEnded 7.
constexpr unsigned bit(TweenKind k) { return 1u << static_cast<unsigned>(k); }
constexpr unsigned kAll = bit(TweenKind::Move) | bit(TweenKind::Scale) | bit(TweenKind::Rotate) | bit(TweenKind::Shake);
constexpr unsigned kEnded = bit(TweenKind::Move) | bit(TweenKind::Scale) | bit(TweenKind::Rotate);

// The keys each kind reads (lower case). A shake has no end and no speed:
// its "x", "y", "z" or "amount" give the amplitude.
struct KeyRule {
    std::string_view name;
    Key key;
    unsigned kinds;
};
constexpr KeyRule kKeys[] = {
    {"x", Key::X, kAll},
    {"y", Key::Y, kAll},
    {"z", Key::Z, kAll},
    {"position", Key::Position, bit(TweenKind::Move)},
    {"time", Key::Time, kAll},
    {"speed", Key::Speed, kEnded},
    {"delay", Key::Delay, kAll},
    {"easetype", Key::EaseType, kAll},
    {"looptype", Key::LoopType, kAll},
    {"oncomplete", Key::OnComplete, kAll},
    {"oncompletetarget", Key::OnCompleteTarget, kAll},
    {"amount", Key::Amount, bit(TweenKind::Shake)},
};

// Null means either an unknown name or a key this kind does not read, and the parser skips both
// alike. So "speed" on a shake is ignored in the notation, while checkTweenPlan refuses it in a
// plan.
const KeyRule* ruleFor(std::string_view key, TweenKind kind) {
    for (const KeyRule& r : kKeys)
        if (equalsIgnoringCase(r.name, key)) return (r.kinds & bit(kind)) ? &r : nullptr;
    return nullptr;
}

const char* describe(const TweenArg::Value& v) {
    constexpr const char* names[] = {"a number", "a string", "a vector", "an object", "an ease curve", "a loop type"};
    // Compares only the counts: the names must also stay in the order of the variant's
    // alternatives, because index() picks them.
    static_assert(std::variant_size_v<TweenArg::Value> == std::size(names));
    return names[v.index()];
}

std::string prefixFor(TweenKind kind, const Object& target) {
    return "tween " + std::string(tweenKindName(kind)) + " on \"" + target.name() + "\": ";
}

// Reads the value of one key; every complaint names the object, kind and key.
class ValueReader {
public:
    // Keeps a view of the key and a reference to the value, so both must outlive the reader; the
    // callers here use it as a temporary within one statement.
    ValueReader(std::string prefix, std::string_view key, const TweenArg::Value& v)
        : prefix_(std::move(prefix)), key_(key), v_(v) {}

    // Being noreturn, this lets the readers below dereference right after a failed-type check and
    // end without a return.
    [[noreturn]] void fail(const std::string& what) const {
        throw Fault(prefix_ + "\"" + std::string(key_) + "\" " + what);
    }
    [[noreturn]] void expected(const char* what) const {
        fail(std::string("expects ") + what + ", got " + describe(v_));
    }

    float number() const {
        const float* f = std::get_if<float>(&v_);
        if (!f) expected("a number");
        // Must come before the range checks built on number(): NaN compares false with both f < 0
        // and f <= 0 and would slip through them.
        if (!std::isfinite(*f)) fail("expects a finite number, got " + show(*f));
        return *f;
    }
    float atLeastZero() const {
        float f = number();
        if (f < 0) fail("cannot be negative, got " + show(f));
        return f;
    }
    float aboveZero() const {
        float f = number();
        if (f <= 0) fail("must be above 0, got " + show(f));
        return f;
    }
    Vec3 vector() const {
        const Vec3* p = std::get_if<Vec3>(&v_);
        if (!p) expected("a vector");
        if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z)) fail("expects finite values");
        return *p;
    }
    std::string text() const {
        const std::string* s = std::get_if<std::string>(&v_);
        if (!s) expected("a method name (a string)");
        return *s;
    }
    // The first test is for the type, the second for a null pointer of the right type. The result
    // is the object's id, not its pointer.
    ObjectId object() const {
        Object* const* o = std::get_if<Object*>(&v_);
        if (!o) expected("an object");
        if (!*o) fail("expects an object, got none");
        return (*o)->id();
    }
    // A curve by value, by name or by index.
    Ease curve() const {
        if (const Ease* e = std::get_if<Ease>(&v_)) return *e;
        if (const std::string* s = std::get_if<std::string>(&v_)) {
            if (auto e = easeByName(*s)) return *e;
            fail("has no curve named \"" + *s + "\"");
        }
        if (const float* f = std::get_if<float>(&v_)) {
            // The range is tested before the cast, since converting an out-of-range float to int
            // is undefined; NaN already fails the first comparison. The floor test refuses
            // fractions: 2 passes, 2.5 does not.
            if (*f >= 0 && *f < kEaseCount && std::floor(*f) == *f) return static_cast<Ease>(static_cast<int>(*f));
            fail("expects a curve index from 0 to " + std::to_string(kEaseCount - 1) + ", got " + show(*f));
        }
        expected("an ease curve, its name or its index");
    }
    LoopType loop() const {
        if (const LoopType* l = std::get_if<LoopType>(&v_)) return *l;
        const std::string* s = std::get_if<std::string>(&v_);
        if (!s) expected("a loop type");
        if (equalsIgnoringCase(*s, "none")) return LoopType::None;
        if (equalsIgnoringCase(*s, "loop")) return LoopType::Loop;
        if (equalsIgnoringCase(*s, "pingpong")) return LoopType::PingPong;
        fail("expects \"none\", \"loop\" or \"pingPong\", got \"" + *s + "\"");
    }

private:
    static std::string show(float f) { return shortestText(f); }
    std::string prefix_;
    std::string_view key_;
    const TweenArg::Value& v_;
};

// What the request said, before "position"/"amount" and the axes are merged.
struct Draft {
    TweenOrder order;
    // Kept apart from the axes so that the order of keys does not matter.
    std::optional<Vec3> whole;
};

// Each key overwrites its field, so when a key is repeated the last value wins.
void read(Draft& d, Key key, const ValueReader& r) {
    TweenPlan& s = d.order.plan;
    switch (key) {
        case Key::X: s.x = r.number(); break;
        case Key::Y: s.y = r.number(); break;
        case Key::Z: s.z = r.number(); break;
        case Key::Position:
        case Key::Amount: d.whole = r.vector(); break;
        case Key::Time: s.time = r.atLeastZero(); break;
        case Key::Speed: s.speed = r.aboveZero(); break;
        case Key::Delay: s.delay = r.atLeastZero(); break;
        case Key::EaseType: s.ease = r.curve(); break;
        case Key::LoopType: s.loop = r.loop(); break;
        case Key::OnComplete: d.order.then.method = r.text(); break;
        case Key::OnCompleteTarget: d.order.then.target = r.object(); break;
    }
}

}  // namespace

std::string_view tweenKindName(TweenKind kind) {
    switch (kind) {
        case TweenKind::Move: return "move";
        case TweenKind::Scale: return "scale";
        case TweenKind::Rotate: return "rotate";
        case TweenKind::Shake: return "shake";
    }
    // Reached only by a value outside the enumerators.
    return "tween";
}

// The plan's fields go through the same checks as the notation's values.
void checkTweenPlan(TweenKind kind, const Object& target, const TweenPlan& plan) {
    const std::string prefix = prefixFor(kind, target);
    auto check = [&](const char* name, float v, float (ValueReader::*rule)() const) {
        // A named local, because the reader only refers to the value.
        const TweenArg::Value value = v;
        (ValueReader(prefix, name, value).*rule)();
    };
    const char* axes[] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a)
        if (plan.has(a)) check(axes[a], plan.axis(a), &ValueReader::number);
    // Checked even when a speed is given and the time goes unused.
    check("time", plan.time, &ValueReader::atLeastZero);
    check("delay", plan.delay, &ValueReader::atLeastZero);
    if (plan.speed) {
        if (kind == TweenKind::Shake) throw Fault(prefix + "\"speed\" is not read by a shake, which lasts its time");
        check("speed", *plan.speed, &ValueReader::aboveZero);
    }
}

TweenOrder parseTweenRequest(TweenKind kind, const Object& target, const TweenArgs& args) {
    const auto& e = args.entries();
    std::string prefix = prefixFor(kind, target);
    // Checked before the loop, which relies on e[i + 1] existing for every key.
    if (e.size() % 2 != 0)
        throw Fault(prefix + "the request has an odd number of entries (" + std::to_string(e.size()) +
                    "); it alternates keys and values");
    Draft d;
    for (size_t i = 0; i < e.size(); i += 2) {
        const std::string* key = std::get_if<std::string>(&e[i].value);
        if (!key)
            throw Fault(prefix + "entry " + std::to_string(i + 1) + " should be a key (a string), got " +
                        describe(e[i].value));
        // The value of a skipped key is never read, so a wrong type there raises nothing.
        if (const KeyRule* rule = ruleFor(*key, kind)) read(d, rule->key, ValueReader(prefix, *key, e[i + 1].value));
    }
    // Replaces all three axes, so "x" 5 beside a "position" of (1, 2, 3) ends as 1, whichever came
    // first.
    if (d.whole) {
        d.order.plan.x = d.whole->x;
        d.order.plan.y = d.whole->y;
        d.order.plan.z = d.whole->z;
    }
    return d.order;
}

}  // namespace eng
