#pragma once

#include <functional>
#include <memory>
#include <optional>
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

// Components on named layers that meet the components of other layers (a
// collider's "layer" and "meets"): every layer a component meets must be the
// layer of some component of the scene, or the default one.
struct LayerProperties {
    std::string layer, meets;  // the property names
    std::string defaultLayer;  // the layer of a component that names none
};

// A component kind that scene files write as an object key: "sprite": {...}.
struct ComponentKind {
    std::string key;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<PropertyInfo> properties;
    // Runs once the component is on its object (the sprite finds its frame).
    std::function<void(Component&)> attached;
    // The depth (z) an object with this component takes when its "pos" gives
    // none (a camera's stands where the world's standard camera does).
    std::optional<float> defaultDepth;
    std::optional<LayerProperties> layers;

    const PropertyInfo* property(std::string_view name) const;
    std::vector<std::string> propertyNames() const;
};

// Every component kind of scene files, in the order they are added to an object.
const std::vector<ComponentKind>& componentKinds();
const ComponentKind* componentKind(std::string_view key);

}  // namespace eng
