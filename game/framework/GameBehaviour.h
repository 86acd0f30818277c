#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Steps.h"
#include "engine/core/World.h"
#include "engine/tween/TweenPlan.h"
#include "game/framework/GameManager.h"
#include "game/framework/ObjectRef.h"

namespace game {

// The swell of a pulse: the scale it reaches in x and y and the seconds of
// each way. The scripts' pulse is 1.1 over 0.5 s.
struct Pulse {
    float x = 1.1f, y = 1.1f;
    float seconds = 0.5f;
};

// A behaviour of the game with the step verbs that scene scripts and the
// interaction behaviours share. Every verb looks its object up when it runs;
// a missing object or component raises a Fault, which stops the calling step
// there (the runtime logs it, naming the object and the step).
class GameBehaviour : public eng::Behaviour {
protected:
    // Objects and the progress record.
    eng::Object& find(std::string_view name) const { return world().find(name); }
    GameManager& gm() const { return GameManager::Instance(world()); }

    // Sound cues and particles. (The verbs' names are not step names, so a
    // step called `play` or `stop` hides none of them.)
    void playCue(ObjectRef x);  // from the beginning; restarts a playing cue
    void stopCue(ObjectRef x);
    void burst(ObjectRef x);  // play the particle system
    void stopBurst(ObjectRef x);

    // Sprites. Hiding and showing is by alpha; most tints are white.
    void tint(ObjectRef x, float r, float g, float b, float a);
    void tintAlpha(ObjectRef x, float a) { tint(x, 1, 1, 1, a); }
    void setOrder(ObjectRef x, int order);
    void playAnimation(ObjectRef x);  // the animator's default clip
    void stopAnimation(ObjectRef x);

    // Sprite buttons (their behaviour's enabled flag) and active flags. The
    // levels show and hide by tint; only the main menu switches objects off,
    // and a switched-off object is found by no name.
    void enableButton(ObjectRef x);
    void disableButton(ObjectRef x);
    void activate(ObjectRef x);
    void deactivate(ObjectRef x);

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

    // Tweens, each a plan the compiler checks:
    //   moveTo("truck", {.x = 3.92f, .y = -1.63f, .ease = eng::Ease::OutBounce}, &scene2::crane);
    // The step called when one completes is named by member pointer
    // (&scene2::crane) or by its row (row.handOver); without one nothing is
    // called. It is called on this behaviour's own object, or on `on`, which
    // must carry the step's class.
    void moveTo(ObjectRef x, const eng::TweenPlan& plan, eng::Step next = kNoStep, eng::Object* on = nullptr);
    void scaleTo(ObjectRef x, const eng::TweenPlan& plan, eng::Step next = kNoStep, eng::Object* on = nullptr);
    void rotateTo(ObjectRef x, const eng::TweenPlan& plan, eng::Step next = kNoStep, eng::Object* on = nullptr);
    void shake(ObjectRef x, const eng::TweenPlan& plan);  // the axes give the amplitude

    // Swells the object from its scale to (x, y) and back, each way over
    // `seconds`, ease-out elastic, forever (until its tweens are stopped or
    // paused): pulse("w1", {.x = 1.15f, .y = 1.15f}).
    void pulse(ObjectRef x, Pulse p = {});

    void pauseTweens(ObjectRef x);
    void resumeTweens(ObjectRef x);
    void stopTweens(ObjectRef x);

    // The debug log, scene loads, delayed calls and timed routines.
    void log(const std::string& line) { world().log(line); }
    void loadLevel(int buildIndex) { world().loadScene(buildIndex); }  // at the end of the frame
    void after(double seconds, eng::Step step);                        // game seconds; a step of this behaviour
    void startRoutine(eng::Routine routine);

    static constexpr eng::Step kNoStep{eng::StepName("")};  // a tween that calls nothing

private:
    void tween(eng::TweenKind kind, ObjectRef x, const eng::TweenPlan& plan, eng::Step next, eng::Object* on);
    eng::TweenCompletion completion(eng::Step next, eng::Object* on) const;
    // The bound name of a step of this behaviour's class (a Fault for a step
    // of another class).
    std::string ownStepName(eng::Step step) const;
};

}  // namespace game
