#pragma once

namespace eng {

class World;

// Gives a world the engine's systems, each in its phases of the frame:
//   Pointer      PointerDispatch  pointer callbacks, UI button clicks
//   Triggers     Physics          trigger-entered callbacks
//   Tweens       TweenService     tweens and their completions
//   Animate      Graphics         animators, then particle systems
//                AudioSystem      the audio device
//   FrameEnd     TweenService     tweens of destroyed objects go
//   SceneUnload  PointerDispatch, Physics, TweenService: nothing held, no
//                contacts, no tweens of the old scene
//   SceneBuilt   Graphics         the standard camera for a scene without one
// Every world that runs the game or its tests gets them, right after it is made.
void addEngineSystems(World& world);

}  // namespace eng
