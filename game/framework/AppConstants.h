#pragma once

#include "engine/core/Binding.h"

namespace game {

// Names of a first-run flag and four level-lock flags; nothing in the game uses them.
class AppConstants : public eng::Bound<AppConstants> {
public:
    static constexpr const char* className = "AppConstants";
    static void bind(eng::Binder<AppConstants>&) {}

    static constexpr const char* IS_FIRST_TIME = "IS_FIRST_TIME";
    static constexpr const char* CHECK_LEVEL_1_LOCKED = "LEVEL_1_LOCKED";
    static constexpr const char* CHECK_LEVEL_2_LOCKED = "LEVEL_2_LOCKED";
    static constexpr const char* CHECK_LEVEL_3_LOCKED = "LEVEL_3_LOCKED";
    static constexpr const char* CHECK_LEVEL_4_LOCKED = "LEVEL_4_LOCKED";
};

}  // namespace game
