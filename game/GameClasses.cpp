/*
 * Fills one type registry by handing it in turn to the framework, interaction, menu and level
 * groups.
 */
#include "game/GameClasses.h"

#include "game/framework/FrameworkClasses.h"
#include "game/interaction/InteractionClasses.h"
#include "game/levels/level1/Level1Classes.h"
#include "game/levels/level2/Level2Classes.h"
#include "game/levels/level3/Level3Classes.h"
#include "game/levels/level4/Level4Classes.h"
#include "game/levels/level5/Level5Classes.h"
#include "game/levels/level6/Level6Classes.h"
#include "game/levels/level7/Level7Classes.h"
#include "game/levels/level8/Level8Classes.h"
#include "game/levels/level9/Level9Classes.h"
#include "game/menus/MenuClasses.h"

namespace game {

// Adds to the registry the caller owns and holds no state here, so each new registry needs its own
// call. A further group needs its include above and its call here; without the call its names are
// not added.
void registerGameClasses(eng::TypeRegistry& registry) {
    registerFrameworkClasses(registry);
    registerInteractionClasses(registry);
    registerMenuClasses(registry);
    registerLevel1Classes(registry);
    registerLevel2Classes(registry);
    registerLevel3Classes(registry);
    registerLevel4Classes(registry);
    registerLevel5Classes(registry);
    registerLevel6Classes(registry);
    registerLevel7Classes(registry);
    registerLevel8Classes(registry);
    registerLevel9Classes(registry);
}

}  // namespace game
