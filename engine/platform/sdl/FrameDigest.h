#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Math.h"

namespace eng::sdl {

// A 64-bit digest (FNV-1a) of what a frame puts on screen: when two frames'
// digests are equal, their pictures are the same (unequal inputs meet by
// chance about once in 2^64 frames). Numbers go in by their bits: a move
// by the least float step is a change.
class FrameDigest {
public:
    FrameDigest& add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) value_ = (value_ ^ p[i]) * kPrime;
        return *this;
    }
    FrameDigest& add(float v) {
        if (v == 0) v = 0;  // -0 and 0 draw alike
        return add(&v, sizeof v);
    }
    FrameDigest& add(int v) { return add(&v, sizeof v); }
    FrameDigest& add(bool v) { return add(static_cast<int>(v)); }
    FrameDigest& add(std::string_view s) { return add(static_cast<int>(s.size())).add(s.data(), s.size()); }
    FrameDigest& add(Vec2 v) { return add(v.x).add(v.y); }
    FrameDigest& add(Vec3 v) { return add(v.x).add(v.y).add(v.z); }
    FrameDigest& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }

    uint64_t value() const { return value_; }

private:
    static constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t value_ = 14695981039346656037ull;
};

}  // namespace eng::sdl
