#pragma once

#include <string>
#include <string_view>

#include "engine/core/Fault.h"
#include "engine/core/World.h"

namespace game {

// The object a step verb acts on: a scene name, looked up when the verb runs
// (only active objects are found), or an object the caller already holds.
// It holds the name without copying it: use it only as a verb's parameter.
class ObjectRef {
public:
    ObjectRef(const char* name) : name_(name) {}
    ObjectRef(std::string_view name) : name_(name) {}
    ObjectRef(const std::string& name) : name_(name) {}
    ObjectRef(eng::Object& object) : object_(&object) {}
    // An editor reference; an empty one fails when the verb runs.
    ObjectRef(eng::Object* object) : object_(object), isPointer_(true) {}

    // The object, or a Fault naming what was missing.
    eng::Object& resolve(const eng::World& world) const {
        if (object_) return *object_;
        if (isPointer_) throw eng::Fault("empty object reference");
        return world.find(name_);
    }

private:
    std::string_view name_;
    eng::Object* object_ = nullptr;
    bool isPointer_ = false;
};

}  // namespace game
