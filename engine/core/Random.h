#pragma once

#include <cstdint>

namespace eng {

// Seedable generator (splitmix64): the same seed gives the same run on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 1) : state_(seed) {}
    void seed(uint64_t s) { state_ = s; }
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1].
    float value() { return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1); }
    // Uniform in [lo, hi].
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }

private:
    uint64_t state_;
};

}  // namespace eng
