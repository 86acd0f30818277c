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

}  // namespace eng
