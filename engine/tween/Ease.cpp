#include "engine/tween/Ease.h"

#include "engine/core/Text.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/Math.h"

namespace eng {
namespace {

// Back curves overshoot by this much (about 10 %).
constexpr float kBackOvershoot = 1.70158f;
// Elastic and punch curves: one wobble every 0.3 of the run, amplitude 1.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPhase = kElasticPeriod / 4;  // asin(1) * period / 2pi

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// The polynomial family: in = t^n, out mirrors it, in-out joins both halves.
float inPow(float t, int n) { return power(t, n); }
float outPow(float t, int n) { return 1 - power(1 - t, n); }
float inOutPow(float t, int n) { return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2; }

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inBack(float t) {
    constexpr float s = kBackOvershoot;
    return (s + 1) * t * t * t - s * t * t;
}
float outBack(float t) { return 1 - inBack(1 - t); }
float inOutBack(float t) {
    constexpr float s = kBackOvershoot * 1.525f;
    float u = 2 * t;
    if (u < 1) return u * u * ((s + 1) * u - s) / 2;
    u -= 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

// One elastic wobble term: sin((u - phase) * 2pi / period).
float wobble(float u) { return std::sin((u - kElasticPhase) * 2 * kPi / kElasticPeriod); }

float inElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::exp2(10 * (t - 1)) * wobble(t - 1);
}
float outElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return std::exp2(-10 * t) * wobble(t) + 1;
}
float inOutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float u = 2 * t - 1;
    if (u < 0) return -0.5f * std::exp2(10 * u) * wobble(u);
    return 0.5f * std::exp2(-10 * u) * wobble(u) + 1;
}

float spring(float t) {
    float rest = 1 - t;
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) * (1 + 1.2f * rest);
}

// A kick that dies away and comes back to rest at 0.
float punch(float t) {
    if (t <= 0 || t >= 1) return 0;
    return std::exp2(-10 * t) * std::sin(t * 2 * kPi / kElasticPeriod);
}

float inExpo(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
float outExpo(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
float inOutExpo(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

float inCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float outCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float inOutCirc(float t) {
    if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
    float u = -2 * t + 2;
    return (std::sqrt(1 - u * u) + 1) / 2;
}

// clang-format off
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "easeInQuad",    "easeOutQuad",    "easeInOutQuad",    "easeInCubic",   "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",   "easeOutQuart",   "easeInOutQuart",   "easeInQuint",   "easeOutQuint",  "easeInOutQuint",
    "easeInSine",    "easeOutSine",    "easeInOutSine",    "easeInExpo",    "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",    "easeOutCirc",    "easeInOutCirc",    "linear",        "spring",        "easeInBounce",
    "easeOutBounce", "easeInOutBounce", "easeInBack",      "easeOutBack",   "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};
// clang-format on

}  // namespace

float ease(Ease e, float t) {
    t = clamp01(t);
    switch (e) {
        case Ease::InQuad: return inPow(t, 2);
        case Ease::OutQuad: return outPow(t, 2);
        case Ease::InOutQuad: return inOutPow(t, 2);
        case Ease::InCubic: return inPow(t, 3);
        case Ease::OutCubic: return outPow(t, 3);
        case Ease::InOutCubic: return inOutPow(t, 3);
        case Ease::InQuart: return inPow(t, 4);
        case Ease::OutQuart: return outPow(t, 4);
        case Ease::InOutQuart: return inOutPow(t, 4);
        case Ease::InQuint: return inPow(t, 5);
        case Ease::OutQuint: return outPow(t, 5);
        case Ease::InOutQuint: return inOutPow(t, 5);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::InExpo: return inExpo(t);
        case Ease::OutExpo: return outExpo(t);
        case Ease::InOutExpo: return inOutExpo(t);
        case Ease::InCirc: return inCirc(t);
        case Ease::OutCirc: return outCirc(t);
        case Ease::InOutCirc: return inOutCirc(t);
        case Ease::Linear: return t;
        case Ease::Spring: return spring(t);
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
        case Ease::InBack: return inBack(t);
        case Ease::OutBack: return outBack(t);
        case Ease::InOutBack: return inOutBack(t);
        case Ease::InElastic: return inElastic(t);
        case Ease::OutElastic: return outElastic(t);
        case Ease::InOutElastic: return inOutElastic(t);
        case Ease::Punch: return punch(t);
    }
    return t;  // not an Ease value: behave as linear rather than jump
}

std::optional<Ease> easeByName(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i)
        if (equalsIgnoringCase(kNames[i], name)) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view easeName(Ease e) {
    int i = static_cast<int>(e);
    return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("unknown");
}

}  // namespace eng
