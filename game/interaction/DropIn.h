#pragma once

#include "engine/core/Binding.h"
#include "engine/core/Object.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// A load that comes off a belt or out of a chute: it waits, hidden, at the
// world point of `from`; the moment its sprite is shown (by whatever tints
// it) it falls from there into its own place, speeding up as it falls, in
// `time` seconds, and rides its parent from then on. It leaves at
// `startScale` of its size and grows to its own size as it lands, as a heap
// poured off a belt grows. A parent that moves meanwhile (a truck driving
// off) catches it on the way.
class DropIn : public eng::Bound<DropIn, GameBehaviour> {
public:
    static constexpr const char* className = "DropIn";
    static void bind(eng::Binder<DropIn>& b);

    void start() override;
    void update() override;

    eng::Object* from = nullptr;  // where the load comes from
    float time = 0.35f;           // seconds of the fall
    float startScale = 1;         // share of its size as it leaves `from`

private:
    bool shown() const;
    eng::Vec3 place() const;  // its own place in the world, as its parent stands now

    eng::ObjectId fromId_;
    eng::Vec3 rest_;       // local position it falls to
    eng::Vec3 restScale_;  // local scale it grows to
    eng::Vec3 top_;        // world point it falls from
    double fallStart_ = -1;
    bool wasShown_ = false;
};

}  // namespace game
