/*
 * Turns the short verbs of scene scripts into calls on components and on the world's tween and
 * scheduler services. Each verb on an object resolves its ObjectRef at the moment of the call and
 * keeps no pointer afterwards. The tween verbs meet in tween(), which has completion() turn the
 * next step into a step name and an object id before the request goes out. Delayed calls go
 * through ownStepName() instead, since they run on this behaviour itself.
 */
#include "game/framework/GameBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fault.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/tween/TweenService.h"
#include "game/framework/SprelButton.h"

namespace game {

namespace {

// Compares the bound class name exactly, so a component of a class derived from the wanted one
// does not match unless it reports the same name. Whether the component is enabled makes no
// difference.
bool carries(const eng::Object& o, std::string_view className) {
    for (const auto& c : o.components())
        if (auto* b = dynamic_cast<const eng::Behaviour*>(c.get()); b && b->classInfo().name == className) return true;
    return false;
}

}  // namespace

void GameBehaviour::playCue(ObjectRef x) { x.resolve(world()).require<eng::AudioSource>("audio source").play(); }

void GameBehaviour::stopCue(ObjectRef x) { x.resolve(world()).require<eng::AudioSource>("audio source").stop(); }

void GameBehaviour::burst(ObjectRef x) { x.resolve(world()).require<eng::ParticleSystem>("particle system").play(); }

void GameBehaviour::stopBurst(ObjectRef x) {
    x.resolve(world()).require<eng::ParticleSystem>("particle system").stop();
}

// Replaces all four channels, so an earlier colour is lost. An alpha under 1/510 also takes the
// object out of playerOffers, which skips sprites that faint.
void GameBehaviour::tint(ObjectRef x, float r, float g, float b, float a) {
    x.resolve(world()).require<eng::Sprite>("sprite").color = {r, g, b, a};
}

void GameBehaviour::setOrder(ObjectRef x, int order) {
    x.resolve(world()).require<eng::Sprite>("sprite").order = order;
}

void GameBehaviour::playAnimation(ObjectRef x) { x.resolve(world()).require<eng::Animator>("sprite animator").play(); }

void GameBehaviour::stopAnimation(ObjectRef x) { x.resolve(world()).require<eng::Animator>("sprite animator").stop(); }

void GameBehaviour::enableButton(ObjectRef x) {
    x.resolve(world()).require<SprelButton>("sprite button (SprelButton)").setEnabled(true);
}

void GameBehaviour::disableButton(ObjectRef x) {
    x.resolve(world()).require<SprelButton>("sprite button (SprelButton)").setEnabled(false);
}

void GameBehaviour::activate(ObjectRef x) { x.resolve(world()).setActive(true); }

void GameBehaviour::deactivate(ObjectRef x) { x.resolve(world()).setActive(false); }

void GameBehaviour::moveAt(ObjectRef x, float px, float py) {
    eng::Object& o = x.resolve(world());
    // Resolved once, because the new position needs the object's present z, which keeps its depth.
    o.setPosition({px, py, o.position().z});
}

void GameBehaviour::makeChildOf(ObjectRef child, ObjectRef parent) {
    eng::Object& p = parent.resolve(world());
    child.resolve(world()).setParent(&p);
}

// A step without an owner, such as kNoStep, passes unchecked; only a named owner other than this
// class raises the Fault.
std::string GameBehaviour::ownStepName(eng::Step step) const {
    if (!step.owner().empty() && step.owner() != classInfo().name)
        throw eng::Fault("step " + std::string(step.owner()) + "." + std::string(step.name()) + " is not a step of " +
                         classInfo().name);
    return std::string(step.name());
}

eng::TweenCompletion GameBehaviour::completion(eng::Step next, eng::Object* on) const {
    if (!on) {
        std::string name = ownStepName(next);
        if (name.empty()) return {};
        return {std::move(name), object().id()};
    }
    // With a receiver given, a step that names no owner counts as one of this behaviour's class,
    // so even kNoStep needs `on` to carry that class.
    const std::string owner(next.owner().empty() ? std::string_view(classInfo().name) : next.owner());
    // Checked when the tween is asked for, so a wrong receiver stops the calling step here and not
    // when the tween ends.
    if (!carries(*on, owner))
        throw eng::Fault("completion " + owner + "." + std::string(next.name()) + ": \"" + on->name() +
                         "\" carries no " + owner);
    return {std::string(next.name()), on->id()};
}

void GameBehaviour::tween(eng::TweenKind kind, ObjectRef x, const eng::TweenPlan& plan, eng::Step next,
                          eng::Object* on) {
    eng::Object& o = x.resolve(world());
    // completion() runs before request() is entered, so a Fault over the step leaves no tween
    // requested.
    eng::tweens(world()).request(kind, o, plan, completion(next, on));
}

void GameBehaviour::moveTo(ObjectRef x, const eng::TweenPlan& plan, eng::Step next, eng::Object* on) {
    tween(eng::TweenKind::Move, x, plan, next, on);
}

void GameBehaviour::scaleTo(ObjectRef x, const eng::TweenPlan& plan, eng::Step next, eng::Object* on) {
    tween(eng::TweenKind::Scale, x, plan, next, on);
}

void GameBehaviour::rotateTo(ObjectRef x, const eng::TweenPlan& plan, eng::Step next, eng::Object* on) {
    tween(eng::TweenKind::Rotate, x, plan, next, on);
}

void GameBehaviour::shake(ObjectRef x, const eng::TweenPlan& plan) {
    tween(eng::TweenKind::Shake, x, plan, kNoStep, nullptr);
}

void GameBehaviour::pulse(ObjectRef x, Pulse p) {
    // With the default Pulse an object at scale 1 reaches 1.1 after 0.5 s and is back at 1 after 1
    // s.
    scaleTo(x, {.x = p.x, .y = p.y, .time = p.seconds, .ease = eng::Ease::OutElastic, .loop = eng::LoopType::PingPong});
}

void GameBehaviour::pauseTweens(ObjectRef x) { eng::tweens(world()).pause(x.resolve(world())); }

void GameBehaviour::resumeTweens(ObjectRef x) { eng::tweens(world()).resume(x.resolve(world())); }

void GameBehaviour::stopTweens(ObjectRef x) { eng::tweens(world()).stop(x.resolve(world())); }

void GameBehaviour::after(double seconds, eng::Step step) {
    // The owner is checked now, so another class's step faults at this call and not after the
    // delay.
    world().scheduler().after(*this, seconds, ownStepName(step));
}

void GameBehaviour::startRoutine(eng::Routine routine) { world().scheduler().start(*this, std::move(routine)); }

}  // namespace game
