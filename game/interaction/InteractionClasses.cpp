/*
 * Hands the interaction behaviours to the type registry, one add() for each class. The shared
 * bases DragMechanics and LevelDragHandler are not in the list, as they declare no className of
 * their own.
 */
#include "game/interaction/InteractionClasses.h"

#include "game/interaction/BlinkEffects.h"
#include "game/interaction/ButtonEffects.h"
#include "game/interaction/Drag.h"
#include "game/interaction/DragMixIngredients.h"
#include "game/interaction/DropIn.h"
#include "game/interaction/HintArrowEffects.h"
#include "game/interaction/PieceCountFrames.h"
#include "game/interaction/RollsAlong.h"
#include "game/interaction/RotateAxix.h"
#include "game/interaction/Rotators.h"
#include "game/interaction/Scrollers.h"
#include "game/interaction/SlideEffect.h"
#include "game/interaction/TimeHandler.h"
#include "game/interaction/TouchShield.h"
#include "game/interaction/TwinWheel.h"

namespace game {

void registerInteractionClasses(eng::TypeRegistry& registry) {
    // Drag adds no behaviour to DragMechanics; it only gives the plain follower a className and a
    // bind(), which registration by type can use.
    registry.add<Drag>();
    registry.add<DownArrowEffect>();
    registry.add<LeftArrowEffect>();
    registry.add<ArrowEffect>();
    registry.add<ButtonEffect>();
    registry.add<ScaleBtnEffect>();
    registry.add<BlinkEffect>();
    registry.add<ReadyEffect>();
    registry.add<SlideEffect>();
    registry.add<LoopRotate>();
    registry.add<Rotation>();
    registry.add<RotateAxix>();
    registry.add<ScrollScript>();
    registry.add<bgScrollling>();
    registry.add<Done_BGScroller>();
    registry.add<TimeHandler>();
    // Its bind() publishes placeIfInside under the step name "doBasicCollison", so the bool result
    // of the real method is dropped for callers by name.
    registry.add<DragMixIngredients>();
    registry.add<TwinWheel>();
    registry.add<TouchShield>();
    registry.add<PieceCountFrames>();
    registry.add<DropIn>();
    registry.add<RollsAlong>();
}

}  // namespace game
