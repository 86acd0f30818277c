#include "game/framework/GameBehaviour.h"

#include "engine/core/Text.h"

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

}  // namespace

void GameBehaviour::play(ObjectRef x) { x.resolve(world()).require<eng::AudioSource>("audio source").play(); }

void GameBehaviour::stop(ObjectRef x) { x.resolve(world()).require<eng::AudioSource>("audio source").stop(); }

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

void GameBehaviour::show(ObjectRef x) { x.resolve(world()).setActive(true); }

void GameBehaviour::hide(ObjectRef x) { x.resolve(world()).setActive(false); }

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

void GameBehaviour::moveTo(ObjectRef x, eng::TweenArgs args) {
    eng::tweens(world()).move(x.resolve(world()), withOwnTarget(std::move(args)));
}

void GameBehaviour::scaleTo(ObjectRef x, eng::TweenArgs args) {
    eng::tweens(world()).scale(x.resolve(world()), withOwnTarget(std::move(args)));
}

void GameBehaviour::rotateTo(ObjectRef x, eng::TweenArgs args) {
    eng::tweens(world()).rotate(x.resolve(world()), withOwnTarget(std::move(args)));
}

void GameBehaviour::shake(ObjectRef x, eng::TweenArgs args) {
    eng::tweens(world()).shake(x.resolve(world()), withOwnTarget(std::move(args)));
}

void GameBehaviour::pulse(ObjectRef x) {
    scaleTo(x,
            {"x", 1.1, "y", 1.1, "time", 0.5, "easetype", eng::Ease::OutElastic, "looptype", eng::LoopType::PingPong});
}

void GameBehaviour::pauseTweens(ObjectRef x) { eng::tweens(world()).pause(x.resolve(world())); }

void GameBehaviour::resumeTweens(ObjectRef x) { eng::tweens(world()).resume(x.resolve(world())); }

void GameBehaviour::stopTweens(ObjectRef x) { eng::tweens(world()).stop(x.resolve(world())); }

void GameBehaviour::after(double seconds, std::string method) {
    world().scheduler().after(*this, seconds, std::move(method));
}

void GameBehaviour::startRoutine(eng::Routine routine) { world().scheduler().start(*this, std::move(routine)); }

}  // namespace game
