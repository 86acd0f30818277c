#pragma once

// The fixture of every level's tests: the real game, headless and strict,
// arrived at the level from the menu as a player arrives there, and what the
// player and the level script did since, read from the events.
//
//   class Level2 : public gametest::LevelTest {
//   protected:
//       Level2() : LevelTest(2, Begin::AfterStartUp) {}
//   };
//
// The level's script is the class "sceneN" on the object "sceneN"; the step
// helpers below name its steps by their bound names ("crane", "step33").

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/graphics/Sprite.h"
#include "game/framework/GameManager.h"
#include "game/framework/SprelButton.h"
#include "tests/support/GameHarness.h"

namespace gametest {

using Lines = std::vector<std::string>;

// How many times `item` is in `list`.
inline int count(const Lines& list, std::string_view item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// "object.method" of the calls, the cues played and the log lines among `events`.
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
        if (e.type == eng::EventType::Log) r.push_back(eng::logLine(e));
    return r;
}

class LevelTest : public ::testing::Test {
protected:
    // Where SetUp leaves the level: its scene built and its start-ups still to
    // come in the next frame, or that frame run too. Either way the events
    // are cleared first, so that what a test reads is the level's own.
    enum class Begin { BeforeStartUp, AfterStartUp };

    // `screen`: the window's size in pixels; the view is 6.4 units high and
    // as wide as the window's shape makes it.
    explicit LevelTest(int buildIndex, Begin begin = Begin::BeforeStartUp, eng::Vec2 screen = {1280, 720})
        : h(strict(screen)), level_(buildIndex), script_("scene" + std::to_string(buildIndex)), begin_(begin) {}

    void SetUp() override {
        h.launch(level_);
        ASSERT_EQ(w.sceneIndex(), level_);
        h.clearEvents();
        if (begin_ == Begin::AfterStartUp) h.step();
    }

    GameHarness h;
    eng::World& w = h.world();

    // ---- the scene ----------------------------------------------------------

    game::GameManager& gm() { return game::GameManager::Instance(w); }
    eng::Object& obj(std::string_view name) { return w.find(name); }
    eng::Vec3 pos(std::string_view name) { return obj(name).position(); }
    float alpha(std::string_view name) { return obj(name).get<eng::Sprite>()->color.a; }
    int order(std::string_view name) { return obj(name).get<eng::Sprite>()->order; }
    float scale(std::string_view name) { return obj(name).localScale().x; }
    float angle(std::string_view name) { return obj(name).eulerAngles().z; }  // degrees in [0, 360)
    bool buttonOn(std::string_view name) { return obj(name).get<game::SprelButton>()->enabled(); }
    double now() const { return w.time().time; }

    // The object's world position is (x, y), within `near` on each axis.
    void expectAt(std::string_view name, float x, float y, float near) {
        eng::Vec3 p = obj(name).position();
        EXPECT_NEAR(p.x, x, near) << name;
        EXPECT_NEAR(p.y, y, near) << name;
    }

    // ---- the level script's steps ---------------------------------------------

    // Its steps called since the events were cleared, in order.
    Lines steps() const {
        Lines r;
        for (const auto& e : h.events())
            if (isStep(e)) r.push_back(e.name);
        return r;
    }
    int callsOf(std::string_view step) const { return count(steps(), step); }
    bool called(std::string_view step) const { return callsOf(step) > 0; }
    // The frame and the game time of the `nth` (1-based) call of `step`; -1 when none.
    long frameOf(std::string_view step, int nth = 1) const {
        const eng::Event* e = nthCall(step, nth);
        return e ? e->frame : -1;
    }
    double timeOfCall(std::string_view step, int nth = 1) const {
        const eng::Event* e = nthCall(step, nth);
        return e ? e->t : -1;
    }

    // ---- running ------------------------------------------------------------

    // Steps frame by frame until `done` holds, at most `limitSeconds`; whether it does.
    bool runUntil(const std::function<bool()>& done, double limitSeconds = 12) {
        for (int i = 0; i < frames(limitSeconds) && !done(); ++i) h.step();
        return done();
    }
    // Until `step` has been called `times` times in all since the events were cleared.
    bool runUntilCalled(std::string_view step, int times = 1, double limitSeconds = 12) {
        return runUntil([&] { return callsOf(step) >= times; }, limitSeconds);
    }
    // Until `step` is called once more than so far; the game time then. A
    // call that does not come within `limitSeconds` fails the test.
    double runToNextCall(std::string_view step, double limitSeconds = 12) {
        const int before = callsOf(step);
        EXPECT_TRUE(runUntilCalled(step, before + 1, limitSeconds))
            << script_ << "." << step << " not called within " << limitSeconds << " s";
        return now();
    }
    // Until `done` holds; the game time then. Not within `limitSeconds` fails the test.
    double timeWhen(const std::function<bool()>& done, double limitSeconds = 12) {
        EXPECT_TRUE(runUntil(done, limitSeconds)) << "not reached within " << limitSeconds << " s";
        return now();
    }
    // Until a scene load has been asked for.
    bool runUntilLoad(double limitSeconds = 2) {
        return runUntil([&] { return !h.eventsOf(eng::EventType::Load).empty(); }, limitSeconds);
    }

    // ---- the player -----------------------------------------------------------

    // A tap as a finger makes it; a sprite button sends its step a few frames
    // after the finger lifts, so let those frames run.
    void tapAndSettle(std::string_view button) {
        h.tap(button);
        h.stepSeconds(0.3);
    }
    // Taps `button` and runs until its step has come; the game time then.
    double tapUntilCalled(std::string_view button, std::string_view step) {
        const int before = callsOf(step);
        h.tap(button);
        return timeWhen([&] { return callsOf(step) > before; }, 1);
    }

    // ---- what was heard and seen ------------------------------------------------

    Lines soundsPlayed() const { return h.played(); }
    Lines soundsStopped() const { return actions(eng::EventType::Sound, "stop"); }
    Lines particlesPlayed() const { return actions(eng::EventType::Particles, "play"); }
    // What was done to the object's tweens of one kind (start, pause, resume,
    // stop, replace); the "complete" of every leg of a looping tween is left out.
    Lines tweenEvents(std::string_view object, std::string_view kind) const {
        Lines r;
        for (const auto& e : h.eventsOf(eng::EventType::Tween))
            if (e.object == object && e.name == kind && e.action != "complete") r.push_back(e.action);
        return r;
    }
    // The events up to the first load request: what the level did before the
    // next scene was built.
    std::vector<eng::Event> untilLoad() const {
        std::vector<eng::Event> r;
        for (const auto& e : h.events()) {
            r.push_back(e);
            if (e.type == eng::EventType::Load) break;
        }
        return r;
    }

private:
    static eng::Harness::Options strict(eng::Vec2 screen) {
        eng::Harness::Options o;
        o.strict = true;
        o.screen = screen;
        return o;
    }
    int frames(double seconds) const { return static_cast<int>(seconds / h.dt()); }
    bool isStep(const eng::Event& e) const { return e.type == eng::EventType::Call && e.object == script_; }
    const eng::Event* nthCall(std::string_view step, int nth) const {
        for (const auto& e : h.events())
            if (isStep(e) && e.name == step && --nth == 0) return &e;
        return nullptr;
    }
    Lines actions(eng::EventType type, std::string_view action) const {
        Lines r;
        for (const auto& e : h.eventsOf(type))
            if (e.action == action) r.push_back(e.object);
        return r;
    }

    int level_;
    std::string script_;
    Begin begin_;
};

}  // namespace gametest
