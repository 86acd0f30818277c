#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A box collider: size and centre in the object's local units (z is depth).
class Collider : public Component {
public:
    Vec3 size{1, 1, 0.2f};
    Vec3 center;
    bool isTrigger = false;
};

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
};

struct RayHit {
    Collider* collider = nullptr;
    float distance = 0;
};

}  // namespace eng
