#include "game/framework/SceneScript.h"

#include <utility>

#include "engine/tween/Ease.h"

namespace game {

void SceneScript::landscapeLeft() { world().setOrientation(eng::ScreenOrientation::LandscapeLeft); }

void SceneScript::bringInNext(float x, float y) {
    bounceTo("next", x, y);
    pulse("next");
}

void SceneScript::successCue(ObjectRef burstName) {
    play("tasksound");
    burst(burstName);
}

void SceneScript::bounceTo(ObjectRef x, float px, float py, const char* next) {
    eng::TweenArgs args{"x", px, "y", py, "time", 1, "easetype", eng::Ease::OutBounce};
    if (next) args.add("oncomplete", next);
    moveTo(x, std::move(args));
}

void SceneScript::turnTo(ObjectRef x, float z, float speed, const char* next) {
    rotateTo(x, {"z", z, "speed", speed, "time", 1, "easetype", eng::Ease::Linear, "oncomplete", next});
}

void SceneScript::roll(ObjectRef x, float z, float speed) {
    rotateTo(x, {"z", z, "speed", speed, "easetype", eng::Ease::Linear, "looptype", eng::LoopType::Loop});
}

}  // namespace game
