#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/TestAds.h"
#include "engine/automation/PointerDriver.h"
#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/platform/headless/RecordingAudio.h"

namespace eng {

// A headless game for tests: fixed frame time, scripted pointer and back key,
// recorded sound, ads and links, and every event of the run kept in order.
class Harness {
public:
    struct Options {
        float dt = 1.0f / 60.0f;
        uint64_t seed = 1;
        bool videoAds = false;
        Vec2 screen{1280, 720};
        // Strict: a tween completion or delayed call whose name no behaviour
        // of its target binds (which the game lets pass in silence) ends the
        // frame with a StrictModeError naming the target and the name.
        bool strict = false;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();

    World& world() { return *world_; }
    RecordingAudio& audio() { return audio_; }
    HeadlessApp& app() { return app_; }
    TestAds& ads() { return ads_; }
    float dt() const { return options_.dt; }

    // Builds a scene from code now, as build index `index`.
    void load(const SceneBuilder& builder, int index = 0);
    // Loads a registered build index now.
    void load(int index);

    void step(int frames = 1);
    void stepSeconds(double seconds);  // rounds to whole frames

    // Pointer, aimed at the centre of an object's collider (its position when it has none).
    Vec2 aimAt(std::string_view object) const;
    void tap(std::string_view object);  // down this frame, up the next: two frames
    void tapAt(Vec2 world);
    void press(std::string_view object) { pointer_.press(aimAt(object)); }
    void pressAt(Vec2 world) { pointer_.press(world); }
    void moveTo(Vec2 world) { pointer_.moveTo(world); }
    void release() { pointer_.release(); }
    // Press on the object, move so that its position ends on `to` in even
    // steps over `seconds`, release; runs those frames.
    void drag(std::string_view object, Vec2 to, double seconds = 0.5);
    void touch(int finger, Vec2 world, TouchPhase phase) { pointer_.touch(finger, world, phase); }
    void pressBack();  // the back key is released in the next frame (one frame)
    PointerDriver& pointer() { return pointer_; }

    // What happened.
    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> eventsOf(EventType type) const;
    std::vector<std::string> logLines() const;  // the debug log, errors included (as "error: TEXT")
    std::vector<std::string> faults() const;
    std::vector<std::string> calls() const;   // "object.method" of every call by name
    std::vector<std::string> played() const;  // names of objects whose sound was played
    // Calls by name that no behaviour of the target binds: "object.method".
    const std::vector<std::string>& misses() const { return misses_; }
    void clearEvents() { events_.clear(); }

private:
    Options options_;
    RecordingAudio audio_;
    HeadlessApp app_;
    TestAds ads_;
    std::unique_ptr<World> world_;
    PointerDriver pointer_;
    std::vector<Event> events_;
    std::vector<std::string> misses_;
    size_t missesReported_ = 0;
};

// Thrown by a strict harness's step() after a frame with a silent miss.
class StrictModeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace eng
