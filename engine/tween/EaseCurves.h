#pragma once

// The curves of the Penner easing family as plain functions of the elapsed
// fraction t in [0, 1]. Inline, so that the tween service's loop and ease()
// compile them in rather than calling out for every tween.

#include <cmath>

#include "engine/core/Math.h"

namespace eng::curves {

// Back curves overshoot by this much (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;
// Elastic and punch curves: one wobble every 0.3 of the run, amplitude 1.
inline constexpr float kElasticPeriod = 0.3f;
inline constexpr float kElasticPhase = kElasticPeriod / 4;  // asin(1) * period / 2pi

inline float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// The polynomial family: in = t^n, out mirrors it, in-out joins both halves.
inline float inPow(float t, int n) { return power(t, n); }
inline float outPow(float t, int n) { return 1 - power(1 - t, n); }
inline float inOutPow(float t, int n) {
    return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2;
}

inline float outBounce(float t) {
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

inline float inBack(float t) {
    constexpr float s = kBackOvershoot;
    return (s + 1) * t * t * t - s * t * t;
}
inline float outBack(float t) { return 1 - inBack(1 - t); }
inline float inOutBack(float t) {
    constexpr float s = kBackOvershoot * 1.525f;
    float u = 2 * t;
    if (u < 1) return u * u * ((s + 1) * u - s) / 2;
    u -= 2;
    return (u * u * ((s + 1) * u + s) + 2) / 2;
}

// One elastic wobble term: sin((u - phase) * 2pi / period).
inline float wobble(float u) { return std::sin((u - kElasticPhase) * 2 * kPi / kElasticPeriod); }

inline float inElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::exp2(10 * (t - 1)) * wobble(t - 1);
}
inline float outElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return std::exp2(-10 * t) * wobble(t) + 1;
}
inline float inOutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    float u = 2 * t - 1;
    if (u < 0) return -0.5f * std::exp2(10 * u) * wobble(u);
    return 0.5f * std::exp2(-10 * u) * wobble(u) + 1;
}

inline float spring(float t) {
    float rest = 1 - t;
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(rest, 2.2f) + t) * (1 + 1.2f * rest);
}

// A kick that dies away and comes back to rest at 0.
inline float punch(float t) {
    if (t <= 0 || t >= 1) return 0;
    return std::exp2(-10 * t) * std::sin(t * 2 * kPi / kElasticPeriod);
}

inline float inExpo(float t) { return t <= 0 ? 0 : std::exp2(10 * (t - 1)); }
inline float outExpo(float t) { return t >= 1 ? 1 : 1 - std::exp2(-10 * t); }
inline float inOutExpo(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

inline float inCirc(float t) { return 1 - std::sqrt(1 - t * t); }
inline float outCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
inline float inOutCirc(float t) {
    if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
    float u = -2 * t + 2;
    return (std::sqrt(1 - u * u) + 1) / 2;
}

}  // namespace eng::curves
