#pragma once

#include <cstdint>

namespace soundgen {

// SplitMix64: tiny, fast and fully specified, so the same recipe gives the same
// bytes on every compiler (the standard distributions are implementation-defined).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }

    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11U) * 0x1.0p-53; }

    // Uniform in [-1, 1).
    double signedUnit() { return unit() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

// Derives an independent seed for sub-stream `index` of `seed`, so that adding a
// voice to a recipe does not change the noise of the voices before it.
inline std::uint64_t deriveSeed(std::uint64_t seed, std::uint64_t index)
{
    Random mixer(seed ^ (index * 0xD1B54A32D192ED03ULL));
    return mixer.next();
}

}  // namespace soundgen
