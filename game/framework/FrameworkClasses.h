#pragma once

#include "engine/content/TypeRegistry.h"

namespace game {

// Makes the framework's behaviour classes known to scene files:
// SprelButton, ZellAdsManager, BgSoundController, SoundController, AppConstants.
void registerFrameworkClasses(eng::TypeRegistry& registry);

}  // namespace game
