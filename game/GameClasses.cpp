#include "game/GameClasses.h"

#include "game/framework/AppConstants.h"
#include "game/framework/BgSoundController.h"
#include "game/framework/SoundController.h"
#include "game/framework/SprelButton.h"
#include "game/framework/TouchShield.h"
#include "game/framework/ZellAdsManager.h"
#include "game/interaction/BlinkEffects.h"
#include "game/interaction/ButtonEffects.h"
#include "game/interaction/Drag.h"
#include "game/interaction/DragMixIngredients.h"
#include "game/interaction/DropIn.h"
#include "game/interaction/HintArrowEffects.h"
#include "game/interaction/ImpactEffect.h"
#include "game/interaction/LoopTween.h"
#include "game/interaction/PieceCountFrames.h"
#include "game/interaction/PlaceOutline.h"
#include "game/interaction/RollsAlong.h"
#include "game/interaction/RotateAxix.h"
#include "game/interaction/Rotators.h"
#include "game/interaction/Scrollers.h"
#include "game/interaction/SlideEffect.h"
#include "game/interaction/TimeHandler.h"
#include "game/interaction/TouchAnswers.h"
#include "game/interaction/TwinWheel.h"
#include "game/levels/level1/CollisionScript.h"
#include "game/levels/level1/scene1.h"
#include "game/levels/level2/scene2.h"
#include "game/levels/level3/scene3.h"
#include "game/levels/level4/scene4.h"
#include "game/levels/level5/scene5.h"
#include "game/levels/level6/scene6.h"
#include "game/levels/level7/scene7.h"
#include "game/levels/level8/scene8.h"
#include "game/levels/level9/scene9.h"
#include "game/menus/mainmenu.h"
#include "game/menus/scene10.h"

namespace game {

namespace {
template <class... Classes>
void add(eng::TypeRegistry& registry) {
    (registry.add<Classes>(), ...);
}
}  // namespace

void registerGameClasses(eng::TypeRegistry& registry) {
    // The framework: the sprite button, the shield behind a panel, the ads manager, the sound keepers.
    add<SprelButton, TouchShield, ZellAdsManager, BgSoundController, SoundController, AppConstants>(registry);
    // The interaction: drag handlers, effects, motion and scrolling.
    add<Drag, DownArrowEffect, LeftArrowEffect, ArrowEffect, ButtonEffect, ScaleBtnEffect, BlinkEffect, ReadyEffect,
        SlideEffect, LoopRotate, Rotation, RotateAxix, ScrollScript, bgScrollling, Done_BGScroller, TimeHandler,
        DragMixIngredients, TwinWheel, PieceCountFrames, DropIn, RollsAlong, LoopTween>(registry);
    // What a child feels: the outline of a place, an answer to every touch, a strike seen where heard.
    add<PlaceOutline, TouchAnswers, ImpactEffect>(registry);
    // The menus, then each level's script and the drag handlers it attaches.
    add<mainmenu, scene10>(registry);
    add<scene1, DragScene1, CollisionScript>(registry);
    add<scene2>(registry);
    add<scene3>(registry);
    add<scene4>(registry);
    add<scene5, s5_Drag1, s5_Drag2>(registry);
    add<scene6>(registry);
    add<scene7, s7_Drag1>(registry);
    add<scene8, s8_Drag1>(registry);
    add<scene9, s9_Drag1>(registry);
}

}  // namespace game
