#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRequest.h"
#include "game/framework/GameManager.h"
#include "game/framework/ObjectRef.h"

namespace game {

// A behaviour of the game with the step verbs that scene scripts and the
// interaction behaviours share. Every verb looks its object up when it runs;
// a missing object or component raises a Fault, which stops the calling step
// there (the runtime logs it, naming the object and the step).
class GameBehaviour : public eng::Behaviour {
protected:
    // Objects and the progress record.
    eng::Object& find(std::string_view name) const { return world().find(name); }
    GameManager& gm() const { return GameManager::Instance(world()); }

    // Sound cues and particles.
    void play(ObjectRef x);  // from the beginning; restarts a playing cue
    void stop(ObjectRef x);
    void burst(ObjectRef x);  // play the particle system
    void stopBurst(ObjectRef x);

    // Sprites. Hiding and showing is by alpha; most tints are white.
    void tint(ObjectRef x, float r, float g, float b, float a);
    void tintAlpha(ObjectRef x, float a) { tint(x, 1, 1, 1, a); }
    void setOrder(ObjectRef x, int order);
    void playAnimation(ObjectRef x);  // the animator's default clip
    void stopAnimation(ObjectRef x);

    // Sprite buttons (their behaviour's enabled flag) and active flags.
    void enableButton(ObjectRef x);
    void disableButton(ObjectRef x);
    void show(ObjectRef x);
    void hide(ObjectRef x);

    // Behaviours added at run time start at their own start-up moment;
    // removal takes effect at the end of the frame.
    template <class T>
    T& attach(ObjectRef x) {
        return x.resolve(world()).add<T>();
    }
    template <class T>
    void remove(ObjectRef x) {
        eng::Object& o = x.resolve(world());
        o.remove(o.require<T>(T::className));
    }

    // Placement without a tween (world units; z stays).
    void moveAt(ObjectRef x, float px, float py);
    // Makes `child` a child of `parent`, keeping its world position.
    void makeChildOf(ObjectRef child, ObjectRef parent);

    // Tweens. A request that names a completion method without a completion
    // target gets this behaviour's own object as its target.
    void moveTo(ObjectRef x, eng::TweenArgs args);
    void scaleTo(ObjectRef x, eng::TweenArgs args);
    void rotateTo(ObjectRef x, eng::TweenArgs args);
    void shake(ObjectRef x, eng::TweenArgs args);
    // Swells the object to 1.1 in x and y and back, forever.
    void pulse(ObjectRef x);
    void pauseTweens(ObjectRef x);
    void resumeTweens(ObjectRef x);
    void stopTweens(ObjectRef x);

    // The debug log, scene loads, delayed calls and timed routines.
    void log(const std::string& line) { world().log(line); }
    void loadLevel(int buildIndex) { world().loadScene(buildIndex); }  // at the end of the frame
    void after(double seconds, std::string method);                    // game seconds; by name on this behaviour
    void startRoutine(eng::Routine routine);

private:
    eng::TweenArgs withOwnTarget(eng::TweenArgs args) const;
};

}  // namespace game
