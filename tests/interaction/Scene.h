#pragma once

// A small scene for the interaction tests: a camera looking at the plane
// z = 0 from z = -10, the sound cues, the three hint arrows (hidden) and a
// stand-in level script that records the moment each of its steps is called.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/physics/Collider.h"
#include "engine/platform/headless/Harness.h"
#include "engine/tween/TweenService.h"
#include "game/framework/GameBehaviour.h"

namespace itest {

// The level script the handlers of the tests call into: object and class "levelscript".
class levelscript : public eng::Bound<levelscript, game::GameBehaviour> {
public:
    static constexpr const char* className = "levelscript";
    // Runs inside each step, so a test can look at the scene at that moment.
    std::function<void(const std::string&)> onStep;

    void step10() { called("step10"); }
    void step12() { called("step12"); }

    static constexpr auto steps =
        eng::stepTable<levelscript>({{"step10", &levelscript::step10}, {"step12", &levelscript::step12}});

private:
    void called(const std::string& step) {
        if (onStep) onStep(step);
    }
};

inline eng::Object& addSprite(eng::World& w, const std::string& name, eng::Vec3 at, int order = 0, float alpha = 1) {
    eng::Object& o = w.create(name);
    o.setPosition(at);
    auto& s = o.add<eng::Sprite>();
    s.order = order;
    s.color.a = alpha;
    return o;
}

// A sprite the pointer can hit.
inline eng::Object& addPiece(eng::World& w, const std::string& name, eng::Vec3 at, int order = 5) {
    eng::Object& o = addSprite(w, name, at, order);
    o.add<eng::Collider>().size = {0.6f, 0.6f, 0.2f};
    return o;
}

inline eng::Object& addParticles(eng::World& w, const std::string& name) {
    eng::Object& o = w.create(name);
    o.add<eng::ParticleSystem>();
    return o;
}

inline void addCommon(eng::World& w) {
    eng::Object& cam = w.create("camera");
    cam.setPosition({0, 0, -10});
    cam.add<eng::Camera>();
    for (const char* cue : {"click", "tasksound"}) w.create(cue).add<eng::AudioSource>().clip = cue;
    for (const char* arrow : {"Arrow", "Arrowleft", "Arrowright"}) addSprite(w, arrow, {0, 4, 0}, 300, 0);
    w.create("levelscript").add<levelscript>();
}

inline float alphaOf(eng::World& w, const std::string& name) { return w.find(name).get<eng::Sprite>()->color.a; }
inline int orderOf(eng::World& w, const std::string& name) { return w.find(name).get<eng::Sprite>()->order; }

// The signed difference a - b of two angles in degrees, in (-180, 180].
inline float angleDiff(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// "type object action" of the sound, particle and call events, in order.
inline std::vector<std::string> cues(const eng::Harness& h) {
    std::vector<std::string> r;
    for (const auto& e : h.events()) {
        if (e.type == eng::EventType::Sound || e.type == eng::EventType::Particles)
            r.push_back(eng::eventName(e.type) + (" " + e.object) + " " + e.action);
        if (e.type == eng::EventType::Call) r.push_back("call " + e.object + "." + e.name);
    }
    return r;
}

}  // namespace itest
