/*
 * Keeps lists of the world's cameras, animators and particle systems and drives them by phase.
 * add() sorts a component into the list of its type and forget() takes it out; the lists hold raw
 * pointers, so forget() has to come before the component is destroyed. advance() steps the
 * animators and particles, and tellView() reports a changed view.
 */
#include "engine/graphics/Graphics.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"

namespace eng {

Graphics& graphics(const World& world) { return world.system<Graphics>(); }

Camera* Graphics::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->enabled() && c->object().activeInHierarchy()) return c;
    return nullptr;
}

void Graphics::add(Component& c) {
    if (auto* x = dynamic_cast<Camera*>(&c)) cameras_.push_back(x);
    if (auto* x = dynamic_cast<Animator*>(&c)) animators_.push_back(x);
    if (auto* x = dynamic_cast<ParticleSystem*>(&c)) particles_.push_back(x);
}

void Graphics::forget(Component& c) {
    // Erasing a pointer that a list does not hold does nothing, so no type test is needed.
    std::erase(cameras_, &c);
    std::erase(animators_, &c);
    std::erase(particles_, &c);
}

void Graphics::advance(Phase phase, const Time& time) {
    if (phase == Phase::Animate) {
        for (Animator* a : animators_)
            if (a->object().activeInHierarchy()) a->advance(time.deltaTime);
        // Unlike the animators, particle systems are stepped here whether or not their object is
        // active.
        for (ParticleSystem* p : particles_) p->simulate(time.deltaTime);
    } else if (phase == Phase::SceneBuilt) {
        if (!mainCamera()) {
            // Every scene is seen through a camera; one without gets the standard view.
            Object& cam = world_.create("Main Camera");
            cam.setPosition({0, 0, Camera::kStandardDepth});
            cam.add<Camera>();
        }
        // Comes after the standard camera is made, as tellView() tells nothing without a camera.
        tellView();
    } else if (phase == Phase::FrameEnd) {
        tellView();
    }
}

void Graphics::tellView() {
    const Camera* cam = mainCamera();
    if (!cam) return;
    Rect view = cam->viewRect();
    // An empty toldView_ equals no rectangle, so the first view is told.
    if (toldView_ == view) return;
    toldView_ = view;
    world_.emit({.type = EventType::View, .view = view});
}

}  // namespace eng
