/*
 * Turns a scene description into live objects in several passes over the same list. The first
 * creates every object and fills the name table that parents, component settings and behaviour
 * fields resolve against. Later passes match descriptions to what was made purely by position, so
 * all of them must walk in the same order.
 */
#include "engine/content/SceneBuild.h"

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"

namespace eng {
namespace {

// Object references in fields name objects of the scene being built, not
// objects of the same name kept alive from an earlier scene.
class BuiltObjects : public FieldContext {
public:
    // With a duplicate name, emplace keeps the first object.
    void add(Object& o) { byName_.emplace(o.name(), &o); }
    Object* resolve(const std::string& name) override {
        auto it = byName_.find(name);
        if (it == byName_.end()) throw FieldError("no object named " + quote(name) + " in this scene");
        return it->second;
    }

private:
    std::unordered_map<std::string, Object*> byName_;
};

void addComponents(Object& o, const ObjectDesc& d, BuiltObjects& made) {
    for (const auto& c : d.components) {
        std::unique_ptr<Component> component = c.kind->make();
        for (const auto& s : c.settings) s.info->set(*component, s.value, made);
        // Taken before the move, which leaves the pointer null; the attached hook runs once the
        // object owns the component.
        Component& ref = *component;
        o.attach(std::move(component));
        if (c.kind->attached) c.kind->attached(ref);
    }
}

void addBehaviours(Object& o, const ObjectDesc& d, const TypeRegistry& types, std::vector<Behaviour*>& out) {
    for (const auto& b : d.behaviours) {
        std::unique_ptr<Behaviour> made = types.make(b.info->name);
        Behaviour& ref = *made;
        o.attach(std::move(made));
        if (!b.enabled) ref.setEnabled(false);
        out.push_back(&ref);
    }
}

}  // namespace

void buildScene(World& world, const SceneDesc& scene, const TypeRegistry& types) {
    BuiltObjects made;
    std::vector<Object*> objects;
    for (const auto& d : scene.objects) {
        objects.push_back(&world.create(d.name));
        made.add(*objects.back());
    }
    std::vector<Behaviour*> behaviours;
    for (size_t i = 0; i < objects.size(); ++i) {
        const ObjectDesc& d = scene.objects[i];
        Object& o = *objects[i];
        // A parent may be listed after its child, since every object already exists here.
        if (!d.parent.empty()) o.setParent(made.resolve(d.parent));
        // The file gives local values: set them after the parent, which keeps world values.
        o.setLocalPosition(d.position);
        o.setLocalEulerAngles(d.rotation);
        o.setLocalScale(d.scale);
        if (d.keepAlive) o.keepAlive();
        addComponents(o, d, made);
        addBehaviours(o, d, types, behaviours);
    }
    size_t next = 0;
    for (const auto& d : scene.objects)
        for (const auto& b : d.behaviours) {
            // Behaviours were collected object by object: if the first object has two and the
            // second one, the second's is at index 2. Disabled ones are collected too, which keeps
            // the count in step.
            Behaviour& target = *behaviours[next++];
            for (const auto& f : b.fields) f.info->set(target, f.value, made);
        }
    for (size_t i = 0; i < objects.size(); ++i)
        if (!scene.objects[i].active) objects[i]->setActive(false);
}

}  // namespace eng
