#pragma once

#include "engine/core/System.h"

namespace eng {

class World;

// Advances the platform's audio device once a frame by the frame's real time
// (fades and the like run on real time, as the device does).
class AudioSystem : public System {
public:
    explicit AudioSystem(World& world) : world_(world) {}
    void advance(Phase phase, const Time& time) override;

private:
    World& world_;
};

}  // namespace eng
