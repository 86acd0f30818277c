/*
 * Supplies the moves and cues that scene scripts share: the helpers fill in tween plans or pair a
 * sound with an effect, then pass them to the step verbs, while the step to the next scene finds
 * its destination from the running script's class name.
 */
#include "game/framework/SceneScript.h"

#include <utility>

#include "engine/tween/Ease.h"
#include "game/framework/LevelOrder.h"

namespace game {

namespace {
eng::TweenPlan bounce(float px, float py) { return {.x = px, .y = py, .ease = eng::Ease::OutBounce}; }
}  // namespace

void SceneScript::landscapeLeft() { world().setOrientation(eng::ScreenOrientation::LandscapeLeft); }

void SceneScript::play() {
    playCue("click");
    loadLevel(nextScene());
}

// For scene7 this gives 8; scene10, last in the table, gets the menu's 0.
int SceneScript::nextScene() const { return sceneAfter(classInfo().name); }

void SceneScript::bringInNext(float x, float y) {
    bounceTo("next", x, y);
    pulse("next");
}

void SceneScript::successCue(ObjectRef burstName) {
    playCue("tasksound");
    burst(burstName);
}

eng::TweenPlan SceneScript::driveTo(float px, float py, float seconds, eng::Ease ease) {
    return {.x = px, .y = py, .time = seconds, .ease = ease};
}

void SceneScript::bounceTo(ObjectRef x, float px, float py) { moveTo(x, bounce(px, py)); }

void SceneScript::bounceTo(ObjectRef x, float px, float py, eng::Step next) { moveTo(x, bounce(px, py), next); }

void SceneScript::turnTo(ObjectRef x, float z, float speed, eng::Step next) {
    rotateTo(x, {.z = z, .speed = speed, .ease = eng::Ease::Linear}, next);
}

// No step follows, because the loop never completes; without seconds the request carries a time of
// 1.
void SceneScript::roll(ObjectRef x, float z, float speed, std::optional<float> seconds) {
    rotateTo(
        x,
        {.z = z, .time = seconds.value_or(1), .speed = speed, .ease = eng::Ease::Linear, .loop = eng::LoopType::Loop});
}

}  // namespace game
