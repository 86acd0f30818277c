#pragma once

#include <optional>
#include <string_view>

namespace eng {

// The Penner easing family, by the index the tween service gives each curve.
// clang-format off
enum class Ease : int {
    InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, Linear, Spring, InBounce, OutBounce, InOutBounce,
    InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, Punch,
};
// clang-format on
inline constexpr int kEaseCount = 33;

// Progress for an elapsed fraction t in [0, 1]; ease(e, 0) = 0 and ease(e, 1) = 1
// except for punch, which returns to 0.
float ease(Ease e, float t);
// Curve names as the game writes them ("easeOutBounce", "linear", "punch"),
// matched without regard to case.
std::optional<Ease> easeByName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace eng
