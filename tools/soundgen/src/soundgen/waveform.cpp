/*
 * Generates a waveform one sample at a time from a phase counted in cycles. Each call to next()
 * computes the value at the current phase, then advances and wraps it, so the first sample is
 * taken at phase 0. Noise uses the same phase as a clock for drawing new random values.
 */
#include "soundgen/waveform.h"

#include "soundgen/audio_format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// Residual that smooths a unit step at phase 0 over one sample on each side.
double polyBlep(double phase, double increment)
{
    // Just after the step the residual climbs from -1 to 0; just before it, from 0 to 1.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

std::optional<Wave> waveFromName(std::string_view name)
{
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

Oscillator::Oscillator(Wave wave, std::uint64_t seed) : wave_(wave), random_(seed)
{
    // Noise needs a value to hold before its first cycle ends.
    held_ = random_.signedUnit();
}

double Oscillator::next(double frequency)
{
    // Capping at half a cycle per sample keeps polyBlep's two zones from overlapping.
    const double increment = std::min(frequency / sampleRate, 0.5);
    const double value = wave_ == Wave::Noise ? noise(increment) : pitched(increment);
    phase_ += increment;
    phase_ -= std::floor(phase_);
    return value;
}

double Oscillator::pitched(double increment) const
{
    const double p = phase_;
    switch (wave_) {
    case Wave::Sine:
        return std::sin(2.0 * std::numbers::pi * p);
    case Wave::Triangle:  // starts at 0 and rises, like the sine
        if (p < 0.25) return 4.0 * p;
        if (p < 0.75) return 2.0 - 4.0 * p;
        return 4.0 * p - 4.0;
    case Wave::Saw:
        return 2.0 * p - 1.0 - (increment > 0.0 ? polyBlep(p, increment) : 0.0);
    case Wave::Square: {
        double value = p < 0.5 ? 1.0 : -1.0;
        if (increment > 0.0) {
            // Shifts the falling edge at 0.5 to phase 0, where polyBlep expects it: 0.75 becomes
            // 0.25.
            const double half = p + 0.5 - std::floor(p + 0.5);
            value += polyBlep(p, increment) - polyBlep(half, increment);
        }
        return value;
    }
    case Wave::Noise:
        break;
    }
    return 0.0;
}

double Oscillator::noise(double increment)
{
    if (increment <= 0.0) {
        return random_.signedUnit();
    }
    // Draws on the sample whose advance completes the cycle: at increment 0.25, that is phase
    // 0.75.
    if (phase_ + increment >= 1.0) {
        held_ = random_.signedUnit();
    }
    return held_;
}

}  // namespace soundgen
