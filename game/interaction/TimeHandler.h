#pragma once

#include "engine/content/FieldCodec.h"
#include "engine/core/Binding.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// Holds three time values that a scene may set; nothing reads them.
class TimeHandler : public eng::Bound<TimeHandler, GameBehaviour> {
public:
    static constexpr const char* className = "TimeHandler";
    static void bind(eng::Binder<TimeHandler>& b) {
        b.field("f_Seconds", &TimeHandler::f_Seconds)
            .field("f_Munites", &TimeHandler::f_Munites)
            .field("f_Miliseconds", &TimeHandler::f_Miliseconds);
    }

    float f_Seconds = 50;
    float f_Munites = 0;
    float f_Miliseconds = 0;
};

}  // namespace game
