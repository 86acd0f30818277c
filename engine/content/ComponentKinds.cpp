/*
 * Builds the table that links the keys of scene files to component types and their settings.
 * makeKinds describes the component types through the KindOf builder, whose setters decode a JSON
 * value, check its range and store it in the component, throwing FieldError when the value does
 * not fit. componentKinds keeps the finished table for the whole run, and the lookups by key or
 * property name return pointers into it. The AnimationClip codec at the top serves the animator's
 * clips.
 */
#include "engine/content/ComponentKinds.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/content/FieldCodec.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiButton.h"

namespace eng {

using nlohmann::json;

namespace detail {

// The message in member() spells this limit out as a number, so the two have to change together.
constexpr float kMaxClipRate = 1000;

// An animation clip: {"name": "spin", "frames": ["a", "b"], "fps": 12, "loop": true}.
template <>
struct FieldCodec<AnimationClip> {
    static const char* typeName() { return "clip"; }
    static void decode(const json& j, FieldContext& ctx, AnimationClip& out) {
        if (!j.is_object()) wrongType("a clip object", j);
        // The loop below sees just the keys that are present, so a missing name or frame list has
        // to be caught here. The rate and the loop flag may be left out and then keep what `out`
        // already holds.
        if (!j.contains("name")) throw FieldError("a clip needs a \"name\"");
        if (!j.contains("frames")) throw FieldError("a clip needs \"frames\"");
        for (const auto& [key, value] : j.items()) {
            try {
                member(key, value, ctx, out);
            } catch (const FieldError& err) {
                // The json_pointer escapes special characters in the key, so "a/b" becomes "/a~1b"
                // and still counts as one step of the path. The second argument is the same place
                // in words, for the message.
                rethrowNested((json::json_pointer() / key).to_string(), "field \"" + key + "\"", err);
            }
        }
    }

private:
    static void member(const std::string& key, const json& v, FieldContext& ctx, AnimationClip& out) {
        if (key == "name") {
            FieldCodec<std::string>::decode(v, ctx, out.name);
        } else if (key == "frames") {
            FieldCodec<std::vector<std::string>>::decode(v, ctx, out.frames);
            // An empty list passes both the key check in decode() and the string list codec, so it
            // is refused here.
            if (out.frames.empty()) throw FieldError("a clip needs at least one frame");
        } else if (key == "fps") {
            FieldCodec<float>::decode(v, ctx, out.fps);
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too. A rate of 0 is refused and 1000 is accepted.
            if (!(out.fps > 0 && out.fps <= kMaxClipRate))
                throw FieldError("expected a number above 0 and at most 1000 (frames per second), got " +
                                 excerpt(v.dump()));
        } else if (key == "loop") {
            FieldCodec<bool>::decode(v, ctx, out.loop);
        } else {
            throw FieldError("unknown key (a clip has name, frames, fps, loop)");
        }
    }
};

}  // namespace detail

namespace {

// Builds the property table of one component type.
template <class C>
class KindOf {
public:
    // `make` creates a default-built C, so settings that the scene file leaves out keep the
    // defaults of the component's own class.
    explicit KindOf(std::string key) {
        kind_.key = std::move(key);
        kind_.make = [] { return std::make_unique<C>(); };
    }

    // A member decoded by its field codec; `check` may refuse a decoded value.
    template <class M>
    KindOf& field(std::string name, M C::*member, std::function<void(const M&)> check = {}) {
        return custom(std::move(name), [member, check](C& c, const json& j, FieldContext& ctx) {
            // Decoding goes into a local first, so when the codec or the check throws, the
            // component keeps its former value.
            M value{};
            detail::FieldCodec<M>::decode(j, ctx, value);
            if (check) check(value);
            c.*member = std::move(value);
        });
    }
    KindOf& custom(std::string name, std::function<void(C&, const json&, FieldContext&)> set) {
        // The table stores setters that take a plain Component, and the wrapper casts back to C
        // without a runtime check. A property must therefore be applied to a component of its own
        // kind, such as one created by this kind's `make`.
        kind_.properties.push_back({std::move(name), [set](Component& c, const json& j, FieldContext& ctx) {
                                        set(static_cast<C&>(c), j, ctx);
                                    }});
        return *this;
    }
    KindOf& attached(std::function<void(C&)> f) {
        // The same unchecked cast as in custom(): the hook has to be given a C.
        kind_.attached = [f](Component& c) { f(static_cast<C&>(c)); };
        return *this;
    }
    KindOf& defaultDepth(float z) {
        kind_.defaultDepth = z;
        return *this;
    }
    KindOf& layers(LayerProperties p) {
        kind_.layers = std::move(p);
        return *this;
    }
    // Moves the description out and leaves the builder spent, so it comes last in a chain.
    ComponentKind done() { return std::move(kind_); }

private:
    ComponentKind kind_;
};

std::string shown(float v) { return shortestText(v); }

// Value checks: a number out of its range would make no sense, break the
// simulation or ask for more than the game can draw or hold. `unit` names
// what the number counts, for the message.
std::function<void(const float&)> from(float lo, float hi, std::string unit) {
    // Both ends are allowed. NaN fails both comparisons and is refused as well.
    return [lo, hi, unit](const float& v) {
        if (!(v >= lo && v <= hi))
            throw FieldError("expected a number from " + shown(lo) + " to " + shown(hi) + " (" + unit + "), got " +
                             shown(v));
    };
}
std::function<void(const float&)> above(float lo, float hi, std::string unit) {
    // Differs from from() in leaving out the lower end: above(0, 20) refuses 0 but accepts 20.
    return [lo, hi, unit](const float& v) {
        if (!(v > lo && v <= hi))
            throw FieldError("expected a number above " + shown(lo) + " and at most " + shown(hi) + " (" + unit +
                             "), got " + shown(v));
    };
}
std::function<void(const int&)> count(int hi, std::string unit) {
    return [hi, unit](const int& v) {
        if (v < 0 || v > hi)
            throw FieldError("expected an integer from 0 to " + std::to_string(hi) + " (" + unit + "), got " +
                             std::to_string(v));
    };
}
// Each number of a vector within [lo, hi].
template <class V>
std::function<void(const V&)> each(float lo, float hi, std::string unit) {
    // The range check is built once, when the property table is made, and is then reused for the
    // numbers of a vector.
    return [check = from(lo, hi, std::move(unit))](const V& v) {
        for (float f : {v.x, v.y}) check(f);
        // Compiled in just for vectors that have a z, so Vec2 and Vec3 share this template.
        if constexpr (requires { v.z; }) check(v.z);
    };
}

// World units: far beyond the view, and well inside what the renderer's
// whole pixels can hold at any window size.
constexpr float kMaxSize = 200, kMaxPlace = 1000;
// Serves both as a limit on counts and as the top emission rate per second.
constexpr int kMaxParticles = 1000;

// Collider sizes: [w, h] keeps the default depth, [w, h, d] sets it.
void colliderSize(Collider& c, const json& j, FieldContext& ctx) {
    // Remembered before decoding, which writes to the whole vector. With a depth of 1, [2, 3] ends
    // as 2 x 3 x 1, while [2, 3, 4] replaces the depth too. The old depth is put back before the
    // range check, so the check sees the final size.
    float depth = c.size.z;
    detail::FieldCodec<Vec3>::decode(j, ctx, c.size);
    if (j.size() == 2) c.size.z = depth;
    each<Vec3>(0, kMaxSize, "world units")(c.size);
}

void textString(Text& t, const json& j, FieldContext& ctx) {
    // Counted in bytes, not letters: in UTF-8 an accented letter takes two or more, so such a text
    // reaches the limit sooner.
    constexpr size_t kMaxText = 4000;
    detail::FieldCodec<std::string>::decode(j, ctx, t.text);
    if (t.text.size() > kMaxText)
        throw FieldError("expected at most " + std::to_string(kMaxText) + " bytes of text, got " +
                         std::to_string(t.text.size()));
}

// A layer is named by a non-empty string; so is each layer a collider meets.
std::function<void(const std::string&)> layerName() {
    return [](const std::string& v) {
        if (v.empty()) throw FieldError("expected a layer name, got an empty string");
    };
}

void colliderMeets(Collider& c, const json& j, FieldContext& ctx) {
    // The names are gathered and checked aside, and the component's list is replaced as a whole at
    // the end. An empty list is accepted. For ["a", ""] the error carries the path "/1", so the
    // message can point at the element rather than at the whole list.
    std::vector<std::string> layers;
    detail::FieldCodec<std::vector<std::string>>::decode(j, ctx, layers);
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].empty())
            throw NestedFieldError("/" + std::to_string(i),
                                   "element " + std::to_string(i) + ": expected a layer name, got an empty string");
    c.meets = std::move(layers);
}

void textAlign(Text& t, const json& j, FieldContext&) {
    static const std::pair<const char*, TextAlign> names[] = {
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
    // get<std::string>() throws the JSON library's own error on a value of another type. With this
    // test a number or an object falls through to the FieldError below instead, as an unknown word
    // does. The comparison is exact, so "Left" is refused.
    if (j.is_string())
        for (const auto& [name, value] : names)
            if (j.get<std::string>() == name) {
                t.align = value;
                return;
            }
    throw FieldError("expected one of \"left\" \"center\" \"right\", got " + excerpt(j.dump()));
}

// The order of the entries here is the order of the finished table, so moving one changes the
// order in which components are added to an object.
std::vector<ComponentKind> makeKinds() {
    std::vector<ComponentKind> kinds;
    // The "frame" setter just stores the name. The attached hook passes it to setFrame once the
    // sprite is on its object, which lets the setter run on a detached component.
    kinds.push_back(KindOf<Sprite>("sprite")
                        .field("frame", &Sprite::frame)
                        .field("color", &Sprite::color)
                        .field("order", &Sprite::order)
                        .field("size", &Sprite::size, each<Vec2>(0, kMaxSize, "world units"))
                        .field("tiled", &Sprite::tiled)
                        .field("flipX", &Sprite::flipX)
                        .attached([](Sprite& s) { s.setFrame(s.frame); })
                        .done());
    // "enabled" goes through setEnabled instead of a member. The two names given to layers() must
    // match the property names registered above it, so rename them together.
    kinds.push_back(KindOf<Collider>("collider")
                        .custom("size", colliderSize)
                        .field("center", &Collider::center, each<Vec3>(-kMaxPlace, kMaxPlace, "world units"))
                        .field("trigger", &Collider::isTrigger)
                        .field("layer", &Collider::layer, layerName())
                        .custom("meets", colliderMeets)
                        .custom("enabled",
                                [](Collider& c, const json& j, FieldContext& ctx) {
                                    bool on = true;
                                    detail::FieldCodec<bool>::decode(j, ctx, on);
                                    c.setEnabled(on);
                                })
                        .layers({"layer", "meets", Collider::kDefaultLayer})
                        .done());
    // Volume runs from 0 to 1 with both ends allowed.
    kinds.push_back(KindOf<AudioSource>("audio")
                        .field("clip", &AudioSource::clip)
                        .field("volume", &AudioSource::volume, from(0, 1, "full volume is 1"))
                        .field("loop", &AudioSource::loop)
                        .field("playOnAwake", &AudioSource::playOnAwake)
                        .done());
    // Speed and gravity may be negative, down to -100. The angles accept up to ten full turns
    // either way (3600 / 360). Zero is allowed for the times, counts and sizes. The range checks
    // look at one value at a time, so no setting is compared with another, such as "burst" with
    // "maxParticles".
    kinds.push_back(KindOf<ParticleSystem>("particles")
                        .field("frame", &ParticleSystem::frame)
                        .field("duration", &ParticleSystem::duration, from(0, 3600, "seconds"))
                        .field("looping", &ParticleSystem::looping)
                        .field("playOnAwake", &ParticleSystem::playOnAwake)
                        .field("burst", &ParticleSystem::burst, count(kMaxParticles, "particles"))
                        .field("rate", &ParticleSystem::rate, from(0, kMaxParticles, "particles per second"))
                        .field("lifetime", &ParticleSystem::lifetime, from(0, 60, "seconds"))
                        .field("speed", &ParticleSystem::speed, from(-100, 100, "world units per second"))
                        .field("spread", &ParticleSystem::spread, from(-3600, 3600, "degrees"))
                        .field("direction", &ParticleSystem::direction, from(-3600, 3600, "degrees"))
                        .field("gravity", &ParticleSystem::gravity, from(-100, 100, "world units per second squared"))
                        .field("startSize", &ParticleSystem::startSize, from(0, 20, "world units"))
                        .field("endSize", &ParticleSystem::endSize, from(0, 20, "world units"))
                        .field("startColor", &ParticleSystem::startColor)
                        .field("endColor", &ParticleSystem::endColor)
                        .field("order", &ParticleSystem::order)
                        .field("maxParticles", &ParticleSystem::maxParticles, count(kMaxParticles, "particles"))
                        .done());
    // Clips are checked by the AnimationClip codec above, so no further check is passed here. That
    // specialisation has to be declared before this use, or the compiler would pick the general
    // template.
    kinds.push_back(KindOf<Animator>("animator")
                        .field("clips", &Animator::clips)
                        .field("playOnStart", &Animator::playOnStart)
                        .done());
    // A zero or negative stage height would divide by zero when mapping the
    // screen. A camera without a depth of its own stands where the world's
    // standard camera does, in front of the sprites, so that rays from it
    // meet their colliders.
    kinds.push_back(KindOf<Camera>("camera")
                        .field("orthoSize", &Camera::orthoSize, above(0, kMaxPlace, "world units"))
                        .field("background", &Camera::background)
                        .defaultDepth(Camera::kStandardDepth)
                        .done());
    // "target" and "method" are stored as decoded, with no check here that they name something
    // that exists.
    kinds.push_back(KindOf<UiButton>("uiButton")
                        .field("target", &UiButton::target)
                        .field("method", &UiButton::method)
                        .field("interactable", &UiButton::interactable)
                        .field("size", &UiButton::size, each<Vec2>(0, kMaxSize, "world units"))
                        .done());
    // The key "wrap" sets the member wrapWidth. The size must be above 0, whereas "wrap" and
    // "viewHeight" accept 0.
    kinds.push_back(KindOf<Text>("text")
                        .custom("text", textString)
                        .field("size", &Text::size, above(0, 20, "world units"))
                        .field("color", &Text::color)
                        .field("wrap", &Text::wrapWidth, from(0, kMaxSize, "world units"))
                        .custom("align", textAlign)
                        .field("order", &Text::order)
                        .field("viewHeight", &Text::viewHeight, from(0, kMaxSize, "world units"))
                        .field("bold", &Text::bold)
                        .done());
    return kinds;
}

}  // namespace

// Exact, case-sensitive search; null means the kind has no such property. The pointer leads into
// `properties`, so it holds as long as that list is not changed or moved.
const PropertyInfo* ComponentKind::property(std::string_view name) const {
    for (const auto& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

// Names come in the order they were registered, in the form that didYouMean and joinNames take.
std::vector<std::string> ComponentKind::propertyNames() const {
    std::vector<std::string> r;
    for (const auto& p : properties) r.push_back(p.name);
    return r;
}

const std::vector<ComponentKind>& componentKinds() {
    // Built on the first call and kept until the program ends. The list is const and is not
    // rebuilt, so pointers to kinds and their properties stay valid between calls.
    static const std::vector<ComponentKind> kinds = makeKinds();
    return kinds;
}

// Returns null for a key that is no component kind, so callers have to test the result before
// using it.
const ComponentKind* componentKind(std::string_view key) {
    for (const auto& k : componentKinds())
        if (k.key == key) return &k;
    return nullptr;
}

}  // namespace eng
