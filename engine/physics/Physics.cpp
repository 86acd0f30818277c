/*
 * Keeps a list of the world's box colliders and works out from it which one a ray meets first and
 * which pairs have begun to overlap in the xy plane. Rays are tested in a collider's own space,
 * one axis at a time, while overlaps compare flattened footprints. The trigger pass carries its
 * overlapping pairs over to the next pass, so that callbacks go out only for new ones. List and
 * pairs hold bare pointers, so a component has to go through forget before it is destroyed.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {

bool usable(const Collider& c) { return c.enabled() && !c.removed() && c.object().activeInHierarchy(); }

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

using Quad = std::array<Vec2, 4>;

// Corners of the box's middle plane (local z at the centre), taken to the world and flattened. A
// size of 2 by 4 at the origin gives (-1,-2), (1,-2), (1,2), (-1,2): they run round the outline,
// as overlap needs to take neighbours as edges.
Quad footprint(const Collider& c) {
    Affine m = c.object().worldMatrix();
    Vec3 h = c.size * 0.5f;
    Quad q;
    const float sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) q[i] = m.apply(c.center + Vec3{h.x * sx[i], h.y * sy[i], 0}).xy();
    return q;
}

// Separating-axis test of two convex quads in the xy plane; touching counts.
bool overlap(const Quad& a, const Quad& b) {
    for (const Quad* q : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            Vec2 e = (*q)[(i + 1) % 4] - (*q)[i];
            Vec2 axis{-e.y, e.x};
            // An edge of no length (a box flattened to zero width) has no normal; everything would
            // project to 0 on it, so it can separate nothing.
            if (axis.x == 0 && axis.y == 0) continue;
            float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
            for (int k = 0; k < 4; ++k) {
                float pa = a[k].x * axis.x + a[k].y * axis.y;
                float pb = b[k].x * axis.x + b[k].y * axis.y;
                amin = std::min(amin, pa), amax = std::max(amax, pa);
                bmin = std::min(bmin, pb), bmax = std::max(bmax, pb);
            }
            // The axis is not normalised, since only the order of the projections counts. Spans 0
            // to 2 and 2 to 4 are not apart here, which is why touching counts.
            if (amax < bmin || bmax < amin) return false;
        }
    return true;
}

void deliverTrigger(World& w, Object& o, Collider& other) {
    // Index and size are read anew each round, so a callback that adds a component to this object
    // leaves no stale iterator.
    for (size_t i = 0; i < o.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
        if (!b || !b->enabled() || b->removed() || !b->started()) continue;
        w.guard(&o, "onTriggerEnter", [&] { b->onTriggerEnter(other); });
    }
}

}  // namespace

Physics& physics(const World& world) { return world.system<Physics>(); }

bool reachesFirst(const World& world, const Collider& own, const Ray& ray) {
    std::optional<float> mine = Physics::raycast(own, ray);
    if (!mine || *mine > kPressReach) return false;
    // With its own hit at 5, only hits up to 4.99 count as in front: a collider at 4.995 does not
    // block, one at 4.9 does. An own hit nearer than kInFront makes the limit negative, which no
    // distance meets.
    std::optional<RayHit> first = raycast(world, ray, *mine - kInFront);
    return !first || &first->collider->object() == &own.object();
}

void Physics::add(Component& c) {
    if (auto* x = dynamic_cast<Collider*>(&c)) colliders_.push_back(x);
}

void Physics::forget(Component& c) {
    std::erase(colliders_, &c);
    // A pair left behind would also match a later collider made at the same address and swallow
    // its first callback.
    std::erase_if(contacts_, [&](const Contact& k) { return k.a == &c || k.b == &c; });
}

void Physics::advance(Phase phase, const Time&) {
    if (phase == Phase::Triggers) runTriggers();
    if (phase == Phase::SceneUnload) contacts_.clear();
}

// A ray from no place (a NaN or infinite touch, or a collider's transform
// that makes one of it) meets nothing: NaN fails every comparison of the
// slab test below, so it would pass all of them.
std::optional<float> Physics::raycast(const Collider& c, const Ray& ray) {
    if (!usable(c) || !finite(ray.origin) || !finite(ray.direction)) return std::nullopt;
    Affine inv = c.object().worldMatrix().inverse();
    Vec3 p = inv.apply(ray.origin);
    // The direction is not normalised again, so t means the same in both spaces: at scale 2 the
    // local direction and the local distances are both halved.
    Vec3 d = inv.applyLinear(ray.direction);
    if (!finite(p) || !finite(d)) return std::nullopt;
    Vec3 lo = c.center - c.size * 0.5f, hi = c.center + c.size * 0.5f;
    float tmin = -1e30f, tmax = 1e30f;
    for (int a = 0; a < 3; ++a) {
        // Parallel to this pair of faces: dividing would blow up, so the ray has to start between
        // them.
        if (std::fabs(d[a]) < 1e-12f) {
            if (p[a] < lo[a] || p[a] > hi[a]) return std::nullopt;
            continue;
        }
        // Entry and exit for this axis: faces at -1 and 1, start 5, direction -1 give 6 and 4,
        // swapped to 4 and 6. The ray meets the box while it is inside on all three axes at once.
        float t1 = (lo[a] - p[a]) / d[a], t2 = (hi[a] - p[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (!(tmin <= tmax)) return std::nullopt;
    }
    // The box lies wholly behind the start. A start inside it (entry -2, exit 3) counts as
    // distance 0.
    if (tmax < 0) return std::nullopt;
    // Parameter t is in world units: the world direction has unit length.
    return std::max(tmin, 0.0f);
}

std::optional<RayHit> Physics::raycast(const Ray& ray, float maxDistance) const {
    std::optional<RayHit> best;
    for (Collider* c : colliders_) {
        auto d = raycast(*c, ray);
        if (!d || *d > maxDistance) continue;
        // At equal distance the collider added earlier stays.
        if (!best || *d < best->distance) best = RayHit{c, *d};
    }
    return best;
}

void Physics::runTriggers() {
    if (std::none_of(colliders_.begin(), colliders_.end(), [](const Collider* c) { return c->isTrigger; })) {
        contacts_.clear();
        return;
    }
    // Pairs start the pass unmarked; those found again are marked, and the rest are dropped after
    // the scan.
    for (auto& k : contacts_) k.seen = false;
    // Each usable collider's footprint, worked out once a frame.
    std::vector<std::optional<Quad>> prints(colliders_.size());
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (usable(*colliders_[i])) prints[i] = footprint(*colliders_[i]);
    std::vector<std::pair<Collider*, Collider*>> entered;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* t = colliders_[i];
        if (!t->isTrigger || !prints[i]) continue;
        for (size_t j = 0; j < colliders_.size(); ++j) {
            Collider* c = colliders_[j];
            if (c == t || !prints[j] || &c->object() == &t->object()) continue;
            // Adding appends and erasing keeps the order, so the same trigger of the two stays
            // first and the stored pair is found again next pass.
            if (c->isTrigger && j < i) continue;  // a pair of triggers counts once
            if (!meetEachOther(*t, *c) || !overlap(*prints[i], *prints[j])) continue;
            auto it = std::find_if(contacts_.begin(), contacts_.end(),
                                   [&](const Contact& k) { return k.a == t && k.b == c; });
            if (it != contacts_.end()) {
                it->seen = true;
                continue;
            }
            contacts_.push_back({t, c, true});
            entered.emplace_back(t, c);
        }
    }
    std::erase_if(contacts_, [](const Contact& k) { return !k.seen; });
    // Callbacks wait until the scan is over, because they may add or remove colliders and so
    // change the lists it walks.
    for (auto [t, c] : entered) {
        deliverTrigger(world_, t->object(), *c);
        deliverTrigger(world_, c->object(), *t);
    }
}

}  // namespace eng
