#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Object;

// The standard UI button: a click (press and release over it) calls `method`
// by name on `target`. A button that is not interactable ignores the pointer.
class UiButton : public Component {
public:
    Object* target = nullptr;
    std::string method;
    bool interactable = true;
    Vec2 size{1, 1};  // clickable area in world units, centred on the object

    void click();
    bool contains(Vec3 worldPoint) const;
    // Whether a press at `worldPoint` is this button's: it is interactable,
    // enabled and on an active object, and the point lies in its area.
    bool takesPressAt(Vec3 worldPoint) const;
};

}  // namespace eng
