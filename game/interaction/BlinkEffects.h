#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Routine.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// Hides and shows its own sprite for random spells of 0 to 1 s each, from
// start-up until the object or the scene goes. A spell of 0 lasts one frame.
class BlinkEffect : public eng::Bound<BlinkEffect, GameBehaviour> {
public:
    static constexpr const char* className = "BlinkEffect";
    static void bind(eng::Binder<BlinkEffect>&) {}
    void start() override { startRoutine(blink()); }

private:
    eng::Routine blink();
    float time = 0;  // the current random wait, seconds
};

// Waits 0.2 s (keeping the scene's colour), then shows its sprite for 0.2 s
// and hides it for 0.2 s, over and over.
class ReadyEffect : public eng::Bound<ReadyEffect, GameBehaviour> {
public:
    static constexpr const char* className = "ReadyEffect";
    static void bind(eng::Binder<ReadyEffect>&) {}
    void start() override { startRoutine(ready()); }

private:
    eng::Routine ready();
    [[maybe_unused]] eng::Object* red = nullptr;  // nothing reads or writes it
};

}  // namespace game
