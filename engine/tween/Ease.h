#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/tween/EaseCurves.h"

namespace eng {

// The Penner easing family, by the index the tween service gives each curve.
// clang-format off
enum class Ease : uint8_t {
    InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, Linear, Spring, InBounce, OutBounce, InOutBounce,
    InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, Punch,
};
// clang-format on
inline constexpr int kEaseCount = 33;

// Progress for an elapsed fraction t in [0, 1]; ease(e, 0) = 0 and ease(e, 1) = 1
// except for punch, which returns to 0.
[[gnu::always_inline]] inline float ease(Ease e, float t) {
    t = clamp01(t);
    switch (e) {
        case Ease::InQuad: return curves::inPow(t, 2);
        case Ease::OutQuad: return curves::outPow(t, 2);
        case Ease::InOutQuad: return curves::inOutPow(t, 2);
        case Ease::InCubic: return curves::inPow(t, 3);
        case Ease::OutCubic: return curves::outPow(t, 3);
        case Ease::InOutCubic: return curves::inOutPow(t, 3);
        case Ease::InQuart: return curves::inPow(t, 4);
        case Ease::OutQuart: return curves::outPow(t, 4);
        case Ease::InOutQuart: return curves::inOutPow(t, 4);
        case Ease::InQuint: return curves::inPow(t, 5);
        case Ease::OutQuint: return curves::outPow(t, 5);
        case Ease::InOutQuint: return curves::inOutPow(t, 5);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::InExpo: return curves::inExpo(t);
        case Ease::OutExpo: return curves::outExpo(t);
        case Ease::InOutExpo: return curves::inOutExpo(t);
        case Ease::InCirc: return curves::inCirc(t);
        case Ease::OutCirc: return curves::outCirc(t);
        case Ease::InOutCirc: return curves::inOutCirc(t);
        case Ease::Linear: return t;
        case Ease::Spring: return curves::spring(t);
        case Ease::InBounce: return 1 - curves::outBounce(1 - t);
        case Ease::OutBounce: return curves::outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - curves::outBounce(1 - 2 * t)) / 2 : (1 + curves::outBounce(2 * t - 1)) / 2;
        case Ease::InBack: return curves::inBack(t);
        case Ease::OutBack: return curves::outBack(t);
        case Ease::InOutBack: return curves::inOutBack(t);
        case Ease::InElastic: return curves::inElastic(t);
        case Ease::OutElastic: return curves::outElastic(t);
        case Ease::InOutElastic: return curves::inOutElastic(t);
        case Ease::Punch: return curves::punch(t);
    }
    return t;  // not an Ease value: behave as linear rather than jump
}

// Curve names as the game writes them ("easeOutBounce", "linear", "punch"),
// matched without regard to case.
std::optional<Ease> easeByName(std::string_view name);
std::string_view easeName(Ease e);

}  // namespace eng
