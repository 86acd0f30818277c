#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "game/framework/GameManager.h"
#include "tests/support/GameHarness.h"

namespace level3test {

using Lines = std::vector<std::string>;

// Seconds a truck needs between the trolley (x -1.34) and the right edge
// (x 7.5) at 3 units per second.
inline constexpr double kDrive = (7.5 + 1.34) / 3.0;

// Level 3 as a player finds it: launched from the menu, its first frame run.
class Level3 : public ::testing::Test {
protected:
    void SetUp() override {
        h.launch(3);
        h.clearEvents();  // what the menu's frame did is not this level's
        h.step();
    }

    // A tap as a finger makes it; the button sends its method a few frames
    // after the finger lifts, so let those frames run.
    void tapAndSettle(const char* button) {
        h.tap(button);
        h.stepSeconds(0.3);
    }

    int callsOf(const std::string& method) const {
        auto all = h.calls();
        return static_cast<int>(std::count(all.begin(), all.end(), "scene3." + method));
    }
    // Steps until `method` has been called `times` times in all; false after
    // `limitSeconds`.
    bool runUntilCalled(const std::string& method, int times = 1, double limitSeconds = 10) {
        for (int frame = 0; static_cast<float>(frame) * h.dt() < limitSeconds; ++frame) {
            if (callsOf(method) >= times) return true;
            h.step();
        }
        return callsOf(method) >= times;
    }
    // Game time of the `nth` (1-based) call of `method`; -1 when there was none.
    double timeOfCall(const std::string& method, int nth = 1) const {
        for (const auto& e : h.events())
            if (e.type == eng::EventType::Call && e.name == method && --nth == 0) return e.t;
        return -1;
    }
    // Calls a truck and lets it come, load and go.
    void haulOneTruck() {
        int before = callsOf("step2");
        tapAndSettle("btn1");
        ASSERT_TRUE(runUntilCalled("step2", before + 1));
    }

    // The events up to the first load request: what this level did before
    // the next scene was built.
    std::vector<eng::Event> untilLoad() const {
        std::vector<eng::Event> r;
        for (const auto& e : h.events()) {
            r.push_back(e);
            if (e.type == eng::EventType::Load) break;
        }
        return r;
    }
    // Steps until a load is asked for; false after `limitSeconds`.
    bool runUntilLoad(double limitSeconds = 2) {
        for (int frame = 0; static_cast<float>(frame) * h.dt() < limitSeconds; ++frame) {
            if (!h.eventsOf(eng::EventType::Load).empty()) return true;
            h.step();
        }
        return !h.eventsOf(eng::EventType::Load).empty();
    }

    eng::Vec3 pos(const char* name) { return h.world().find(name).position(); }
    float alpha(const char* name) { return h.world().find(name).get<eng::Sprite>()->color.a; }
    float scale(const char* name) { return h.world().find(name).localScale().x; }
    float zAngle(const char* name) { return h.world().find(name).eulerAngles().z; }
    int counter2() { return game::GameManager::Instance(h.world()).counter2; }
    // What was done to the object's tweens of one kind (start, pause, resume,
    // stop, replace); the "complete" of every leg of a looping tween is left out.
    std::vector<std::string> tweenEvents(const std::string& object, const std::string& kind) const {
        std::vector<std::string> r;
        for (const auto& e : h.eventsOf(eng::EventType::Tween))
            if (e.object == object && e.name == kind && e.action != "complete") r.push_back(e.action);
        return r;
    }

    gametest::GameHarness h;
};

// "object.method" of the calls, and the cues played, among `events`.
inline Lines callsIn(const std::vector<eng::Event>& events) {
    Lines r;
    for (const auto& e : events)
        if (e.type == eng::EventType::Call) r.push_back(e.object + "." + e.name);
    return r;
}
inline Lines playedIn(const std::vector<eng::Event>& events) {
    Lines r;
    for (const auto& e : events)
        if (e.type == eng::EventType::Sound && e.action == "play") r.push_back(e.object);
    return r;
}
inline Lines logIn(const std::vector<eng::Event>& events) {
    Lines r;
    for (const auto& e : events)
        if (e.type == eng::EventType::Log) r.push_back(e.name);
    return r;
}

// The signed turn from angle a to angle b, in (-180, 180] degrees.
inline float turn(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

}  // namespace level3test
