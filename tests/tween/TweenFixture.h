#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/World.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/tween/TweenService.h"

// A scene script stand-in: records when its step methods are called by name.
class Probe : public eng::Bound<Probe> {
public:
    static constexpr const char* className = "Probe";
    static void bind(eng::Binder<Probe>& b) { b.method("done", &Probe::done).method("other", &Probe::other); }
    void done() {
        calls.push_back(world().time().time);
        if (onDone) onDone();
    }
    void other() { ++others; }
    std::vector<double> calls;  // game time of each call of done
    int others = 0;
    std::function<void()> onDone;
};

// A world stepped at 60 frames a second, its script object "scene1" carrying
// a Probe, and every event it emits.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    TweenFixture() {
        w.addListener([this](const eng::Event& e) { events.push_back(e); });
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) w.step(kDt);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

    // The tween events as "object kind action".
    std::vector<std::string> tweenTrace() const {
        std::vector<std::string> r;
        for (const auto& e : events)
            if (e.type == eng::EventType::Tween) r.push_back(e.object + " " + e.name + " " + e.action);
        return r;
    }
    std::vector<std::string> otherEvents() const {
        std::vector<std::string> r;
        for (const auto& e : events)
            if (e.type != eng::EventType::Tween) r.push_back(eng::eventName(e.type) + (": " + e.object) + " " + e.name);
        return r;
    }

    static eng::World& withEngineSystems(eng::World& w) {
        eng::addEngineSystems(w);
        return w;
    }

    eng::World w{eng::Platform{}};
    eng::TweenService& tweens = eng::tweens(withEngineSystems(w));
    eng::Object& script = w.create("scene1");
    Probe& probe = script.add<Probe>();
    std::vector<eng::Event> events;
};

// Whether two vectors agree on every axis within tol.
inline ::testing::AssertionResult near(eng::Vec3 a, eng::Vec3 b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}
