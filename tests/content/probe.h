#pragma once

// Behaviour classes for the scene-file tests: Probe has a field of every kind
// a scene file can set; Marker has none.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/content/SceneFile.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace contenttest {

enum class Mood { Calm, Busy };

class Probe : public eng::Bound<Probe> {
public:
    static constexpr const char* className = "Probe";
    static void bind(eng::Binder<Probe>& b) {
        b.field("flag", &Probe::flag)
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("tint", &Probe::tint)
            .field("target", &Probe::target)
            .field("targets", &Probe::targets)
            .field("words", &Probe::words)
            .enumField("mood", &Probe::mood, {{"calm", Mood::Calm}, {"busy", Mood::Busy}})
            .method("ping", &Probe::ping);
    }

    // What the fields held when the world woke the behaviour.
    void awake() override { targetAtAwake = target ? target->name() : "(none)"; }
    void ping() { ++pings; }

    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    eng::Vec3 offset;
    eng::Color tint;
    eng::Object* target = nullptr;
    std::vector<eng::Object*> targets;
    std::vector<std::string> words;
    Mood mood = Mood::Calm;

    std::string targetAtAwake;
    int pings = 0;
};

class Marker : public eng::Bound<Marker> {
public:
    static constexpr const char* className = "Marker";
    static void bind(eng::Binder<Marker>&) {}
};

inline eng::TypeRegistry testTypes() {
    eng::TypeRegistry types;
    types.add<Probe>();
    types.add<Marker>();
    return types;
}

// The text of the SceneError a load raises, or "" when the file loads.
inline std::string refusal(const std::filesystem::path& file) {
    try {
        eng::SceneFile::load(file, testTypes());
    } catch (const eng::SceneError& e) {
        return e.what();
    }
    return "";
}

inline std::string fixture(const std::string& rel) { return std::string(HB_TEST_DIR) + "/fixtures/" + rel; }

}  // namespace contenttest
