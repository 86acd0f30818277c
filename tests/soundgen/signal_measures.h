#pragma once

// Measures of rendered sound that the tests compare against what a listener
// hears, beside those the generator itself checks encoded sounds by.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "soundgen/measures.h"

namespace soundgen::test {

inline double seconds(const std::vector<std::int16_t>& samples)
{
    return static_cast<double>(samples.size()) / 44100.0;
}

// Seconds from the start to the first millisecond whose loudest sample is
// within `belowPeakDb` of the sound's peak: where a listener hears it hit.
inline double onsetSeconds(const std::vector<std::int16_t>& samples, double belowPeakDb)
{
    const double threshold = peakOf(samples) * std::pow(10.0, -belowPeakDb / 20.0);
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::abs(static_cast<int>(samples[i])) >= threshold)
            return std::floor(static_cast<double>(i) / 44.1) / 1000.0;
    return seconds(samples);
}

}  // namespace soundgen::test
