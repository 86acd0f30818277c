#pragma once

#include <optional>
#include <vector>

#include "engine/core/System.h"
#include "engine/graphics/Overlay.h"
#include "engine/graphics/SpriteCatalogue.h"

namespace eng {

class Animator;
class Camera;
class ParticleSystem;
class World;

// The world's cameras, animators and particle systems, and the catalogue of
// sprite frames (filled once, kept across every load).
class Graphics : public System {
public:
    explicit Graphics(World& world) : world_(world) {}

    // The first enabled camera of an active object, in order of creation.
    Camera* mainCamera() const;
    SpriteCatalogue& sprites() { return sprites_; }
    // Pictures over the scene (see Overlay): whoever shows them sets them
    // after each frame; a scene load leaves them as they are.
    Overlay& overlay() { return overlay_; }
    const Overlay& overlay() const { return overlay_; }

    void add(Component& c) override;
    void forget(Component& c) override;
    // Animate: animators of active objects, then particle systems, advance by
    // the frame time. SceneBuilt: a scene without a camera gets the standard
    // one. SceneBuilt and FrameEnd: a "view" event when the world rectangle
    // in view is not the one last told (a new scene's camera, a new screen).
    void advance(Phase phase, const Time& time) override;

private:
    void tellView();

    World& world_;
    SpriteCatalogue sprites_;
    Overlay overlay_;
    std::vector<Camera*> cameras_;
    std::vector<Animator*> animators_;
    std::vector<ParticleSystem*> particles_;
    std::optional<Rect> toldView_;
};

// The world's graphics (added by addEngineSystems).
Graphics& graphics(const World& world);
inline Camera* mainCamera(const World& world) { return graphics(world).mainCamera(); }
inline SpriteCatalogue& sprites(World& world) { return graphics(world).sprites(); }
inline const SpriteCatalogue& sprites(const World& world) { return graphics(world).sprites(); }

}  // namespace eng
