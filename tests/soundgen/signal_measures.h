#pragma once

// Measures of rendered sound that the tests compare against what a listener hears.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "soundgen/filter.h"

namespace soundgen::test {

// The jump from the last sample back to the first, as the loop plays on.
inline int loopSeamJump(const std::vector<std::int16_t>& samples)
{
    return std::abs(samples.back() - samples.front());
}

// The sample-to-sample step that `share` of all steps inside the sound stay under.
inline int stepPercentile(const std::vector<std::int16_t>& samples, double share)
{
    std::vector<int> steps;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    }
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(rank), steps.end());
    return steps[rank];
}

inline int peakOf(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    for (const std::int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

inline double seconds(const std::vector<std::int16_t>& samples)
{
    return static_cast<double>(samples.size()) / 44100.0;
}

// The share of the sound's energy above `cutoff` Hz, in dB (0: all of it), as
// a small speaker that plays nothing below the cutoff keeps it: a two-pole
// high-pass at the cutoff.
inline double shareAboveDb(const std::vector<std::int16_t>& samples, double cutoff)
{
    StateVariableFilter highpass(FilterType::Highpass, 0.707);
    double all = 0.0, above = 0.0;
    for (const std::int16_t sample : samples) {
        const double x = sample, y = highpass.process(x, cutoff);
        all += x * x;
        above += y * y;
    }
    return all > 0.0 ? 10.0 * std::log10(above / all) : 0.0;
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
