/*
 * Adds five behaviour classes to the type registry by template argument, which is why the header
 * of each class is included here.
 */
#include "game/framework/FrameworkClasses.h"

#include "game/framework/AppConstants.h"
#include "game/framework/BgSoundController.h"
#include "game/framework/SoundController.h"
#include "game/framework/SprelButton.h"
#include "game/framework/ZellAdsManager.h"

namespace game {

void registerFrameworkClasses(eng::TypeRegistry& registry) {
    registry.add<SprelButton>();
    registry.add<ZellAdsManager>();
    registry.add<BgSoundController>();
    registry.add<SoundController>();
    registry.add<AppConstants>();
}

}  // namespace game
