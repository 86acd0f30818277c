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

// The world's physics (added by addEngineSystems).
Physics& physics(const World& world);
inline std::optional<RayHit> raycast(const World& world, const Ray& ray, float maxDistance = 1e9f) {
    return physics(world).raycast(ray, maxDistance);
}

}  // namespace eng
