#include "game/framework/SceneScript.h"

#include "engine/tween/Ease.h"

namespace game {

void SceneScript::landscapeLeft() { world().setOrientation(eng::ScreenOrientation::LandscapeLeft); }

void SceneScript::bringInNext(float x, float y) {
    moveTo("next", {"x", x, "y", y, "time", 1, "easetype", eng::Ease::OutBounce});
    pulse("next");
}

void SceneScript::successCue(ObjectRef burstName) {
    play("tasksound");
    burst(burstName);
}

}  // namespace game
