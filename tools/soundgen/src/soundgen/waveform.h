#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "soundgen/random.h"

namespace soundgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// "sine", "square", "triangle", "saw", "noise"; empty for any other name.
std::optional<Wave> waveFromName(std::string_view name);

// One voice's sound source. Pitched waves keep a phase accumulator; square and
// saw are band-limited at their edges (polyBLEP) so high notes do not alias into
// a harsh buzz. Noise is white at frequency 0, otherwise a new random value is
// held for each cycle (a rougher, pitched grit).
class Oscillator {
public:
    Oscillator(Wave wave, std::uint64_t seed);

    // The next sample, in [-1, 1], at `frequency` Hz.
    double next(double frequency);

private:
    double pitched(double increment) const;
    double noise(double increment);

    Wave wave_;
    double phase_ = 0.0;  // cycles, in [0, 1)
    Random random_;
    double held_;
};

}  // namespace soundgen
