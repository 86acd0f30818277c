#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A box collider: size and centre in the object's local units (z is depth).
//
// Trigger contacts are filtered by layer: every collider is on one layer and
// meets the colliders of the layers it lists (every layer when it has no
// list; an empty list meets none). Two colliders make a contact only when
// each meets the other's layer, so a trigger that meets "crack" alone never
// reports a button or a dragged piece on the default layer. Ray picking (the
// pointer) ignores layers.
class Collider : public Component {
public:
    static constexpr const char* kDefaultLayer = "default";

    Vec3 size{1, 1, 0.2f};
    Vec3 center;
    bool isTrigger = false;
    std::string layer = kDefaultLayer;
    std::optional<std::vector<std::string>> meets;  // none: every layer
    // A shield over the whole screen (a grown-up's check): while it is the
    // first collider a press meets, no UI button takes the press either, so
    // that nothing behind it acts. Otherwise UI buttons take presses first.
    bool coversButtons = false;

    bool meetsLayer(const std::string& name) const {
        return !meets || std::find(meets->begin(), meets->end(), name) != meets->end();
    }
};

// Whether the two may make a trigger contact: each meets the other's layer.
inline bool meetEachOther(const Collider& a, const Collider& b) {
    return a.meetsLayer(b.layer) && b.meetsLayer(a.layer);
}

}  // namespace eng
