#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace eng {

class Collider;
class World;

struct RayHit {
    Collider* collider = nullptr;
    float distance = 0;  // world units along the ray
};

// The world's box colliders: ray picking, and trigger-entered callbacks for
// pairs that begin to overlap in the xy plane (once per pair while they
// overlap) and whose layers meet (Collider). Only enabled colliders of active
// objects take part.
class Physics : public System {
public:
    explicit Physics(World& world) : world_(world) {}

    // Nearest collider (in depth) that the ray meets within maxDistance.
    std::optional<RayHit> raycast(const Ray& ray, float maxDistance = 1e9f) const;
    // Whether the ray meets this one collider, and at what distance.
    static std::optional<float> raycast(const Collider& c, const Ray& ray);

    void add(Component& c) override;
    void forget(Component& c) override;
    // Triggers: the trigger callbacks; SceneUnload: no pair overlaps any more.
    void advance(Phase phase, const Time& time) override;

private:
    void runTriggers();

    World& world_;
    std::vector<Collider*> colliders_;
    // Pairs (trigger, other) overlapping in the last trigger pass.
    struct Contact {
        const Collider* a;
        const Collider* b;
        bool seen;
    };
    std::vector<Contact> contacts_;
};

// How far a press reaches into the world (world units), and how much nearer
// another collider must lie to stand in front: colliders closer in depth than
// that are one surface to a finger.
inline constexpr float kPressReach = 100000000.0f;
inline constexpr float kInFront = 0.01f;

// Whether a press along `ray` reaches `own` first: the ray meets it within
// kPressReach, and no collider of another object lies more than kInFront
// in front of it.
bool reachesFirst(const World& world, const Collider& own, const Ray& ray);

// The world's physics (added by addEngineSystems).
Physics& physics(const World& world);
inline std::optional<RayHit> raycast(const World& world, const Ray& ray, float maxDistance = 1e9f) {
    return physics(world).raycast(ray, maxDistance);
}

}  // namespace eng
