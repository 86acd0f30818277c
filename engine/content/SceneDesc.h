#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentKinds.h"
#include "engine/core/Binding.h"
#include "engine/core/Math.h"

namespace eng {

// A checked scene file as plain data: what the builder creates, in order.

// One value written for a component property or a behaviour field.
template <class Info>
struct Setting {
    const Info* info = nullptr;
    nlohmann::json value;
    int line = 0;  // where in its file
};

struct ComponentDesc {
    const ComponentKind* kind = nullptr;
    std::vector<Setting<PropertyInfo>> settings;
    int line = 0;
};

struct BehaviourDesc {
    const ClassInfo* info = nullptr;
    bool enabled = true;
    std::vector<Setting<FieldInfo>> fields;
};

struct ObjectDesc {
    std::string name;
    std::string parent;  // empty for a root object
    bool active = true;
    bool keepAlive = false;
    Vec3 position;  // local, world units
    Vec3 rotation;  // local Euler angles, degrees
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;  // in the order of componentKinds()
    std::vector<BehaviourDesc> behaviours;  // in file order
    std::string file;                       // the scene file or include it is written in
    int line = 0;
};

struct SceneDesc {
    std::string file;
    int buildIndex = -1;
    int buildIndexLine = 0;
    // The objects of the includes (in include order), then the file's own.
    std::vector<ObjectDesc> objects;
};

}  // namespace eng
