#pragma once

#include <cstdint>
#include <string>

namespace eng {

class Object;
class World;
class Collider;
struct ClassInfo;

// Anything attached to an object: sprites, colliders, audio sources, behaviours.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *owner_; }
    World& world() const;
    bool enabled() const { return enabled_; }
    // A disabled behaviour gets no frame or pointer calls; takes effect at once.
    void setEnabled(bool on);
    bool removed() const { return removed_; }
    // Unique among the components of its world, never used again: a holder
    // can tell the component from one added later in its place.
    uint64_t id() const { return id_; }

protected:
    virtual void enabledChanged(bool /*now*/) {}
    // The object's creation moment (scene built, or added to an active object):
    // where sources and emitters set to start on their own begin playing.
    virtual void wake() {}

private:
    friend class Object;
    friend class World;
    Object* owner_ = nullptr;
    uint64_t id_ = 0;
    bool enabled_ = true;
    bool removed_ = false;
    bool awoken_ = false;
};

// Game code: a component the runtime calls at its moments.
class Behaviour : public Component {
public:
    virtual const ClassInfo& classInfo() const = 0;

    // Runtime moments. awake: creation of the object (before any start-up);
    // onEnable/onDisable: whenever the behaviour becomes (in)active;
    // start: once, before its first frame; update: every frame.
    virtual void awake() {}  // NOLINT(bugprone-virtual-near-miss): not Component::wake, a moment of its own
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}

    bool started() const { return started_; }

protected:
    void enabledChanged(bool now) override;

private:
    friend class Object;
    friend class World;
    bool started_ = false;
    bool live_ = false;  // onEnable delivered and onDisable not yet
};

}  // namespace eng
