#pragma once

#include <cstddef>
#include <memory>

#include "engine/tween/TweenRequest.h"

namespace eng {

class World;
class Object;

// Moves, scales, rotates and shakes objects over time. At most one tween of
// each kind runs per object; a move, a scale and a rotate run side by side.
// A malformed request (odd length, a key that is not a string, a value of the
// wrong type) raises a Fault naming the object and the key.
class TweenService {
public:
    explicit TweenService(World& world);
    ~TweenService();

    void move(Object& target, const TweenArgs& args);
    void scale(Object& target, const TweenArgs& args);
    void rotate(Object& target, const TweenArgs& args);
    void shake(Object& target, const TweenArgs& args);

    // All tweens of the object (not of its children).
    void pause(Object& target);
    void resume(Object& target);
    void stop(Object& target);

    // Advances every tween by the frame time; completions are called by name,
    // one after the other, in this same call.
    void update(float dt);
    // Drops the tweens of objects that are gone (after destroys and loads).
    void dropDead();

    size_t count() const;
    bool isTweening(const Object& target) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
