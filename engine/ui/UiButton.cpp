/*
 * Hit-tests a button's scaled rectangle and, on a click, sends its method name to the target.
 */
#include "engine/ui/UiButton.h"

#include <cmath>

#include "engine/core/World.h"

namespace eng {

void UiButton::click() {
    if (!interactable || !target) return;
    object().world().sendMessage(*target, method);
}

bool UiButton::takesPressAt(Vec3 worldPoint) const {
    return interactable && enabled() && !removed() && object().activeInHierarchy() && contains(worldPoint);
}

bool UiButton::contains(Vec3 p) const {
    Vec3 c = object().position();
    Vec3 s = object().lossyScale();
    // Edges count as inside; fabs keeps a mirrored object clickable: width 2 at scale -3 reaches 3
    // units each way.
    return std::fabs(p.x - c.x) <= size.x * std::fabs(s.x) / 2 && std::fabs(p.y - c.y) <= size.y * std::fabs(s.y) / 2;
}

}  // namespace eng
