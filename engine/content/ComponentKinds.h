#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Binding.h"
#include "engine/core/Component.h"

namespace eng {

// One setting of a component as a scene file writes it: "order" of a sprite.
// `set` throws FieldError when the value does not fit; it must not need the
// world, since the loader also applies it to a detached component to check it.
struct PropertyInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> set;
};

// A component kind that scene files write as an object key: "sprite": {...}.
struct ComponentKind {
    std::string key;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<PropertyInfo> properties;
    // Runs once the component is on its object (the sprite finds its frame).
    std::function<void(Component&)> attached;

    const PropertyInfo* property(std::string_view name) const;
    std::vector<std::string> propertyNames() const;
};

// Every component kind of scene files, in the order they are added to an object.
const std::vector<ComponentKind>& componentKinds();
const ComponentKind* componentKind(std::string_view key);

}  // namespace eng
