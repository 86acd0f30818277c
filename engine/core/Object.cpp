/*
 * Keeps an object's place in the hierarchy and its transform. Only local values are stored: world
 * values are computed by walking up the parents at each request, and setters convert world values
 * into the parent's space. Changes of name, activity, components and lifetime are passed to the
 * World, with removal and destruction queued there.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    enabledChanged(on);
}

void Behaviour::enabledChanged(bool) { object().world().componentEnabledChanged(*this); }

Object::Object(World& world, std::string name, ObjectId id) : world_(world), name_(std::move(name)), id_(id) {}

Object::~Object() = default;

void Object::setName(std::string name) {
    std::string old = std::exchange(name_, std::move(name));
    world_.objectRenamed(*this, old);
}

void Object::setActive(bool on) {
    if (active_ == on) return;
    // Must be read before the flag changes. Under an inactive parent the result is false both
    // times, so the world is not told.
    bool was = activeInHierarchy();
    active_ = on;
    activeChanged(was);
}

void Object::activeChanged(bool wasActive) {
    if (wasActive != activeInHierarchy()) world_.objectActiveChanged(*this);
}

Object& Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void Object::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Object::setParent(Object* parent) {
    if (parent == parent_) return;
    // Checked before anything changes, so a throw leaves the hierarchy intact. It also catches the
    // object itself as parent; a cycle would make the upward walks endless.
    for (Object* p = parent; p; p = p->parent_)
        if (p == this)
            throw Fault("cannot make \"" + name_ + "\" a child of its own descendant \"" + parent->name_ + "\"");
    bool was = activeInHierarchy();
    // The world placement is read while the old parent is still linked, since the same local
    // values mean another place under a new one.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    setPosition(pos);
    setRotation(rot);
    Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent of scale 2 gives local 3. Under a zero scale no local value
    // fits, so the world scale is kept as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    activeChanged(was);
}

Affine Object::worldMatrix() const {
    Affine local = Affine::trs(localPos_, localRot_, localScale_);
    return parent_ ? parent_->worldMatrix() * local : local;
}

Vec3 Object::position() const { return parent_ ? parent_->worldMatrix().apply(localPos_) : localPos_; }

void Object::setPositionUnder(const Vec3& p) { localPos_ = parent_->worldMatrix().inverse().apply(p); }

Quat Object::rotation() const { return parent_ ? parent_->rotation() * localRot_ : localRot_; }

void Object::setRotation(Quat q) { localRot_ = parent_ ? parent_->rotation().inverse() * q : q; }

// Multiplies axis by axis and ignores rotation between levels, so it is approximate under a
// turned, unevenly scaled parent.
Vec3 Object::lossyScale() const { return parent_ ? scaled(parent_->lossyScale(), localScale_) : localScale_; }

void Object::attach(std::unique_ptr<Component> c) {
    // The owner is set before the world hears of the component, because Component::world() goes
    // through it.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_.componentAdded(ref);
}

void Object::remove(Component& c) {
    if (c.owner_ != this || c.removed_) return;
    world_.queueRemove(c);
}

void Object::destroy() {
    if (destroyed_) return;
    world_.queueDestroy(*this);
}

bool Object::survivesLoads() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->keepAlive_) return true;
    return false;
}

}  // namespace eng
