#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fault.h"
#include "engine/core/Math.h"

namespace eng {

class World;

// Stable handle of an object: stays unique after the object is gone, so a
// holder (a tween, a delayed call) can tell that its object has been destroyed.
struct ObjectId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

// A scene object: a name, a place in the hierarchy, a transform and components.
// Positions are world units; angles are degrees.
class Object {
public:
    Object(World& world, std::string name, ObjectId id);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return world_; }
    ObjectId id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name);

    // Active flag of the object itself, and whether it and all its parents are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Hierarchy. setParent keeps the world position, rotation and (as far as
    // possible) the world scale; nullptr makes the object a root.
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    void setParent(Object* parent);
    Object& root();

    // Transform.
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) { localPos_ = p; }
    Vec3 position() const;  // world position
    void setPosition(Vec3 p) {
        if (parent_)
            setPositionUnder(p);
        else
            localPos_ = p;
    }
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q) { localRot_ = q; }
    Quat rotation() const;  // world rotation
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }  // world, each in [0, 360)
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { localRot_ = Quat::euler(deg); }
    // Turn by the given angles about the object's own axes.
    void rotateSelf(Vec3 deg) { localRot_ = localRot_ * Quat::euler(deg); }
    // Set the world rotation to `deg` degrees about `axis`.
    void setRotationAxisAngle(float deg, Vec3 axis) { setRotation(Quat::axisAngle(axis, deg)); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    // Move along the object's own axes.
    void translateSelf(Vec3 d) { setPosition(position() + rotation().rotate(d)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 lossyScale() const;
    Affine worldMatrix() const;

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    void attach(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (!c->removed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The component of kind T, or a fault naming the object and the kind.
    template <class T>
    T& require(const char* kind) const {
        if (T* t = get<T>()) return *t;
        throw Fault("object \"" + name_ + "\" has no " + kind);
    }
    // The first T on this object or on any active descendant (depth first).
    template <class T>
    T* getInChildren() const {
        if (!activeInHierarchy()) return nullptr;
        if (T* t = get<T>()) return t;
        for (Object* c : children_)
            if (T* t = c->getInChildren<T>()) return t;
        return nullptr;
    }
    // Destroy one component at the end of the frame.
    void remove(Component& c);

    // Destroy the object (and its children) at the end of the frame.
    void destroy();
    bool destroyed() const { return destroyed_; }
    // Keep the object (and its children) across scene loads.
    void keepAlive() { keepAlive_ = true; }
    bool survivesLoads() const;

private:
    friend class World;
    void detachFromParent();
    void setPositionUnder(const Vec3& p);  // world position p, for a child
    void activeChanged(bool wasActive);

    // What the tween service reads and writes for every tween in every
    // frame (parent, active flag, transform) comes first, side by side.
    Object* parent_ = nullptr;
    bool active_ = true;
    bool destroyed_ = false;
    bool keepAlive_ = false;
    Vec3 localPos_;
    Quat localRot_;
    Vec3 localScale_{1, 1, 1};
    World& world_;
    std::string name_;
    ObjectId id_;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Inline, with setPosition's root case: the tween service asks both for
// every running tween in every frame.
inline bool Object::activeInHierarchy() const {
    if (!active_) return false;
    for (const Object* o = parent_; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

}  // namespace eng
