#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/System.h"
#include "engine/tween/TweenPlan.h"
#include "engine/tween/TweenRequest.h"

namespace eng {

class World;
class Object;

// Moves, scales, rotates and shakes objects over time. At most one tween of
// each kind runs per object; a move, a scale and a rotate run side by side.
// A new request replaces the running tween of its kind (whose completion then
// never runs), unless it is identical in every argument: then it is dropped
// and the running one keeps its progress.
// A request is a TweenPlan, as the code writes it, or the key/value notation
// (TweenArgs), read into one. A malformed request (in the notation: odd
// length, a key that is not a string, a value of the wrong type or out of
// range, an unknown curve or loop name; in a plan: a value out of range)
// raises a Fault naming the object, the kind and the key, and changes nothing.
//
// Timing: a tween first advances in the next tween phase of the frame loop
// (one requested by a completion waits for the next frame). Its start values
// are taken when its delay is over; the frame that ends the delay, and the
// frame that ends a loop or ping-pong leg, pass their leftover time on.
// Tweens of an inactive object wait until it is active again; tweens whose
// object is gone end without completion.
//
// Completion: the method (TweenCompletion, in the notation "oncomplete") is
// called by name on its target object ("oncompletetarget"), or on the
// tweened object when no target is given; a missing or empty name calls
// nothing and reports nothing.
//
// Events (type "tween", object = the object's name, name = the kind
// "move"/"scale"/"rotate"/"shake"): "start" when the request is accepted,
// "replace" for the tween a new request displaces, "complete" before each
// completion call (every cycle of a loop, every leg of a ping-pong),
// "pause", "resume" and "stop" for each tween they change.
class TweenService : public System {
public:
    explicit TweenService(World& world);
    ~TweenService() override;

    // A tween of `kind` on `target`, calling `then` when it completes.
    void request(TweenKind kind, Object& target, const TweenPlan& plan, TweenCompletion then = {});
    void request(TweenKind kind, Object& target, const TweenArgs& args);
    void move(Object& target, const TweenArgs& args) { request(TweenKind::Move, target, args); }
    void scale(Object& target, const TweenArgs& args) { request(TweenKind::Scale, target, args); }
    void rotate(Object& target, const TweenArgs& args) { request(TweenKind::Rotate, target, args); }
    void shake(Object& target, const TweenArgs& args) { request(TweenKind::Shake, target, args); }
    void move(Object& target, const TweenPlan& plan) { request(TweenKind::Move, target, plan); }
    void scale(Object& target, const TweenPlan& plan) { request(TweenKind::Scale, target, plan); }
    void rotate(Object& target, const TweenPlan& plan) { request(TweenKind::Rotate, target, plan); }
    void shake(Object& target, const TweenPlan& plan) { request(TweenKind::Shake, target, plan); }

    // All tweens of the object (not of its children). Stop calls no completion.
    void pause(Object& target);
    void resume(Object& target);
    void stop(Object& target);

    // Advances every tween by the frame time; completions are called by name,
    // one after the other, in this same call.
    void update(float dt);
    // Drops the tweens of objects that are gone (after destroys and loads).
    void dropDead();
    // Tweens: update() by the frame time. FrameEnd, SceneUnload: dropDead().
    void advance(Phase phase, const Time& time) override;

    // Tweens running, paused or waiting for their delay.
    size_t count() const;
    bool isTweening(const Object& target) const;
    bool isTweening(const Object& target, TweenKind kind) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The world's tween service (added by addEngineSystems).
TweenService& tweens(const World& world);

}  // namespace eng
