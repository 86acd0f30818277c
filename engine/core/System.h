#pragma once

namespace eng {

class Component;
struct Time;

// The moments at which the world hands control to its systems. The frame's
// own moments come in frame order (see World); the last two belong to a scene
// load instead.
enum class Phase {
    Pointer,      // pointer callbacks and standard UI button clicks
    Triggers,     // trigger-entered callbacks for new overlaps
    Tweens,       // tweens, their completions in the same frame
    Animate,      // animators, particle systems and the audio device advance
    FrameEnd,     // destroys and removals are done, a requested load is not
    SceneUnload,  // the old scene's objects are gone, the new one is not built
    SceneBuilt,   // the new scene's objects exist and none has woken yet
};

// A part of the runtime that the world owns and runs: the tween service,
// physics, the pointer, graphics, audio. The world tells every system of each
// component that joins or leaves it and advances a system in the phases it
// was added for (World::addSystem), in the order the systems were added.
class System {
public:
    virtual ~System() = default;
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // A component has been attached to an object of the world.
    virtual void add(Component& /*c*/) {}
    // A component leaves: removed, destroyed with its object, or unloaded with
    // its scene. The system must drop every pointer it holds to it.
    virtual void forget(Component& /*c*/) {}
    // The system's turn in one of its phases; `time` is the frame's.
    virtual void advance(Phase /*phase*/, const Time& /*time*/) {}
};

}  // namespace eng
