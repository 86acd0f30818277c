#pragma once

// Measures of rendered sound that the tests compare against what a listener hears.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

}  // namespace soundgen::test
