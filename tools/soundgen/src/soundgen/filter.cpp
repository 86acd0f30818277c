/*
 * Advances two stored states by one sample and derives the low-, high- or band-pass output from
 * that same step. Samples must come in order, and each signal needs a filter of its own.
 */
#include "soundgen/filter.h"

#include "soundgen/audio_format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

StateVariableFilter::StateVariableFilter(FilterType type, double q) : type_(type), damping_(1.0 / q)
{
}

double StateVariableFilter::process(double input, double cutoff)
{
    if (type_ == FilterType::None) {
        return input;
    }
    // The tangent below has a pole at half the sample rate, so the cutoff stops short of it, at
    // 0.45 * 44100 = 19845 Hz.
    const double clamped = std::clamp(cutoff, 10.0, 0.45 * sampleRate);
    const double g = std::tan(std::numbers::pi * clamped / sampleRate);
    const double a1 = 1.0 / (1.0 + g * (g + damping_));
    const double a2 = g * a1;
    const double a3 = g * a2;

    const double v3 = input - state2_;
    const double band = a1 * state1_ + a2 * v3;
    const double low = state2_ + a2 * state1_ + a3 * v3;
    state1_ = 2.0 * band - state1_;
    state2_ = 2.0 * low - state2_;

    switch (type_) {
    case FilterType::Lowpass:
        return low;
    case FilterType::Highpass:
        // What the low-pass and the scaled band-pass leave over: the three outputs add up to the
        // input.
        return input - damping_ * band - low;
    case FilterType::Bandpass:
        return damping_ * band;
    case FilterType::None:
        break;
    }
    return input;
}

}  // namespace soundgen
