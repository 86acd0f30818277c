/*
 * Runs a whole game world without a window. Each step hands the pointer's next input to the world
 * and advances it by the fixed frame time, while the listener and observer set in the constructor
 * collect events and missed calls. Tap, drag and the back key call step themselves, so they use up
 * frames. The queries at the end filter the collected events, and so cover only what came since
 * clearEvents.
 */
#include "engine/platform/headless/Harness.h"

#include <cmath>

#include "engine/input/PressReach.h"
#include "engine/runtime/EngineSystems.h"

namespace eng {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(options), ads_(options.videoAds) {
    Platform p;
    // The world gets bare pointers to these members; they are declared before world_, so they
    // outlive it.
    p.audio = &audio_;
    p.app = &app_;
    p.ads = &ads_;
    p.videoAds = &ads_;
    world_ = std::make_unique<World>(p, options.seed);
    addEngineSystems(*world_);
    world_->setScreenSize(options.screen);
    // Both callbacks hold `this`, so the harness must stay at its address; its unique_ptr and
    // declared destructor rule out copying and moving.
    world_->addListener([this](const Event& e) { events_.push_back(e); });
    world_->setMissObserver([this](const Object& target, std::string_view method) {
        misses_.push_back(target.name() + "." + std::string(method));
    });
    ads_.reportTo(*world_);
}

Harness::~Harness() = default;

void Harness::load(const SceneBuilder& builder, int index) {
    world_->registerScene(index, builder);
    world_->loadSceneNow(index);
}

void Harness::load(int index) { world_->loadSceneNow(index); }

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->setInput(pointer_.next(*world_));
        world_->step(options_.dt, options_.dt);
        // missesReported_ moves past each miss it names, so a test that catches the error and
        // steps on is not told of it twice. The frames left in this call are not run.
        if (options_.strict && missesReported_ < misses_.size()) {
            std::string text = "strict mode: in frame " + std::to_string(world_->time().frame - 1) +
                               " a call by name reached no method:";
            for (; missesReported_ < misses_.size(); ++missesReported_) text += " " + misses_[missesReported_];
            throw StrictModeError(text);
        }
    }
}

// At the default frame time 0.5 s gives 30 frames, and 0.005 s gives none.
void Harness::stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds / options_.dt))); }

Vec2 Harness::aimAt(std::string_view name) const { return aimPoint(world_->find(name)); }

void Harness::tap(std::string_view object) { tapAt(aimAt(object)); }

void Harness::tapAt(Vec2 w) {
    pointer_.press(w);
    step();
    pointer_.release();
    step();
}

void Harness::drag(std::string_view name, Vec2 to, double seconds) {
    Vec2 start = aimAt(name);
    // The aim point may lie off the object's position. If it is 1 to the right and `to` is x = 5,
    // the pointer ends at 6, which leaves the position on 5.
    Vec2 offset = start - world_->find(name).position().xy();
    Vec2 end = to + offset;
    // At least one move, so zero seconds still reaches the end and n never divides by zero. The
    // default half second takes 30 moves, 32 frames with press and release.
    int n = std::max(1, static_cast<int>(std::lround(seconds / options_.dt)));
    pointer_.press(start);
    step();
    for (int k = 1; k <= n; ++k) {
        // Worked out from the start each time, so rounding does not add up over the steps.
        pointer_.moveTo(start + (end - start) * (static_cast<float>(k) / static_cast<float>(n)));
        step();
    }
    pointer_.release();
    step();
}

void Harness::pressBack() {
    pointer_.back();
    step();
}

std::vector<Event> Harness::eventsOf(EventType type) const {
    std::vector<Event> r;
    for (const auto& e : events_)
        if (e.type == type) r.push_back(e);
    return r;
}

std::vector<std::string> Harness::logLines() const {
    std::vector<std::string> r;
    for (const auto& e : events_)
        if (e.type == EventType::Log) r.push_back(logLine(e));
    return r;
}

std::vector<std::string> Harness::faults() const {
    std::vector<std::string> r;
    for (const auto& e : events_)
        if (e.type == EventType::Fault) r.push_back(e.name);
    return r;
}

std::vector<std::string> Harness::calls() const {
    std::vector<std::string> r;
    for (const auto& e : events_)
        if (e.type == EventType::Call) r.push_back(e.object + "." + e.name);
    return r;
}

std::vector<std::string> Harness::played() const {
    std::vector<std::string> r;
    for (const auto& e : events_)
        if (e.type == EventType::Sound && e.action == "play") r.push_back(e.object);
    return r;
}

}  // namespace eng
