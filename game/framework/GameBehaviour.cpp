#include "game/framework/GameBehaviour.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <cctype>
#include <variant>

#include "engine/audio/AudioSource.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/tween/TweenService.h"
#include "game/framework/SprelButton.h"

namespace game {

namespace {

bool sameKey(const eng::TweenArg& key, std::string_view want) {
    const auto* s = std::get_if<std::string>(&key.value);
    return s && eng::equalsIgnoringCase(*s, want);
}

bool hasKey(const eng::TweenArgs& args, std::string_view key) {
    const auto& e = args.entries();
    for (size_t i = 0; i + 1 < e.size(); i += 2)
        if (sameKey(e[i], key)) return true;
    return false;
}

// The object a request names as its "oncompletetarget"; none when it names none.
eng::Object* completionTarget(const eng::TweenArgs& args) {
    const auto& e = args.entries();
    for (size_t i = 0; i + 1 < e.size(); i += 2)
        if (sameKey(e[i], "oncompletetarget"))
            if (auto* const* o = std::get_if<eng::Object*>(&e[i + 1].value)) return *o;
    return nullptr;
}

// Completions are steps, named so that the compiler checks them; a name in
// the request itself is refused (the empty one, which calls nothing, may stay).
void refuseNamedCompletion(const eng::TweenArgs& args, const eng::Object& tweened) {
    const auto& e = args.entries();
    for (size_t i = 0; i + 1 < e.size(); i += 2) {
        const auto* name = std::get_if<std::string>(&e[i + 1].value);
        if (sameKey(e[i], "oncomplete") && name && !name->empty())
            throw eng::Fault("tween of \"" + tweened.name() + "\": completion \"" + *name +
                             "\" is named by a string; name its step by member pointer");
    }
}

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
    o.setPosition({px, py, o.position().z});
}

void GameBehaviour::makeChildOf(ObjectRef child, ObjectRef parent) {
    eng::Object& p = parent.resolve(world());
    child.resolve(world()).setParent(&p);
}

eng::TweenArgs GameBehaviour::withOwnTarget(eng::TweenArgs args) const {
    if (hasKey(args, "oncomplete") && !hasKey(args, "oncompletetarget")) args.add("oncompletetarget", object());
    return args;
}

std::string GameBehaviour::ownStepName(eng::Step step) const {
    if (!step.owner().empty() && step.owner() != classInfo().name)
        throw eng::Fault("step " + std::string(step.owner()) + "." + std::string(step.name()) + " is not a step of " +
                         classInfo().name);
    return std::string(step.name());
}

eng::TweenArgs GameBehaviour::withCompletion(eng::TweenArgs args, eng::Step next) const {
    const eng::Object* target = completionTarget(args);
    if (!target) {
        args.add("oncomplete", ownStepName(next));
        return withOwnTarget(std::move(args));
    }
    const std::string owner(next.owner().empty() ? std::string_view(classInfo().name) : next.owner());
    if (!carries(*target, owner))
        throw eng::Fault("completion " + owner + "." + std::string(next.name()) + ": \"" + target->name() +
                         "\" carries no " + owner);
    args.add("oncomplete", std::string(next.name()));
    return args;
}

void GameBehaviour::moveTo(ObjectRef x, eng::TweenArgs args) {
    eng::Object& o = x.resolve(world());
    refuseNamedCompletion(args, o);
    eng::tweens(world()).move(o, withOwnTarget(std::move(args)));
}

void GameBehaviour::moveTo(ObjectRef x, eng::TweenArgs args, eng::Step next) {
    eng::Object& o = x.resolve(world());
    refuseNamedCompletion(args, o);
    eng::tweens(world()).move(o, withCompletion(std::move(args), next));
}

void GameBehaviour::scaleTo(ObjectRef x, eng::TweenArgs args) {
    eng::Object& o = x.resolve(world());
    refuseNamedCompletion(args, o);
    eng::tweens(world()).scale(o, withOwnTarget(std::move(args)));
}

void GameBehaviour::scaleTo(ObjectRef x, eng::TweenArgs args, eng::Step next) {
    eng::Object& o = x.resolve(world());
    refuseNamedCompletion(args, o);
    eng::tweens(world()).scale(o, withCompletion(std::move(args), next));
}

void GameBehaviour::rotateTo(ObjectRef x, eng::TweenArgs args) {
    eng::Object& o = x.resolve(world());
    refuseNamedCompletion(args, o);
    eng::tweens(world()).rotate(o, withOwnTarget(std::move(args)));
}

void GameBehaviour::rotateTo(ObjectRef x, eng::TweenArgs args, eng::Step next) {
    eng::Object& o = x.resolve(world());
    refuseNamedCompletion(args, o);
    eng::tweens(world()).rotate(o, withCompletion(std::move(args), next));
}

void GameBehaviour::shake(ObjectRef x, eng::TweenArgs args) {
    eng::Object& o = x.resolve(world());
    refuseNamedCompletion(args, o);
    eng::tweens(world()).shake(o, withOwnTarget(std::move(args)));
}

void GameBehaviour::pulse(ObjectRef x, Pulse p) {
    scaleTo(x, {"x", p.x, "y", p.y, "time", p.seconds, "easetype", eng::Ease::OutElastic, "looptype",
                eng::LoopType::PingPong});
}

void GameBehaviour::pauseTweens(ObjectRef x) { eng::tweens(world()).pause(x.resolve(world())); }

void GameBehaviour::resumeTweens(ObjectRef x) { eng::tweens(world()).resume(x.resolve(world())); }

void GameBehaviour::stopTweens(ObjectRef x) { eng::tweens(world()).stop(x.resolve(world())); }

void GameBehaviour::after(double seconds, eng::Step step) {
    world().scheduler().after(*this, seconds, ownStepName(step));
}

void GameBehaviour::startRoutine(eng::Routine routine) { world().scheduler().start(*this, std::move(routine)); }

}  // namespace game
