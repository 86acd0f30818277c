#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Math.h"

namespace eng::sdl {

// A 64-bit digest of what a frame puts on screen: when two frames'
// digests are equal, their pictures are the same (unequal inputs meet by
// chance about once in 2^64 frames). Numbers go in by their bits: a move
// by the least float step is a change.
class FrameDigest {
public:
    FrameDigest& add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 4; bytes -= 4, p += 4) {
            uint32_t word = 0;
            std::memcpy(&word, p, 4);
            mix(word);
        }
        for (; bytes > 0; --bytes, ++p) mix(*p);
        return *this;
    }
    FrameDigest& add(float v) {
        if (v == 0) v = 0;  // -0 and 0 draw alike
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof v);
        mix(bits);
        return *this;
    }
    FrameDigest& add(int v) {
        mix(static_cast<uint32_t>(v));
        return *this;
    }
    FrameDigest& add(bool v) { return add(static_cast<int>(v)); }
    FrameDigest& add(std::string_view s) { return add(static_cast<int>(s.size())).add(s.data(), s.size()); }
    FrameDigest& add(Vec2 v) { return add(v.x).add(v.y); }
    FrameDigest& add(Vec3 v) { return add(v.x).add(v.y).add(v.z); }
    FrameDigest& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }

    uint64_t value() const { return value_; }

private:
    // Each step is a bijection of the state for a given word, so a frame
    // that differs from another in one value has another digest.
    void mix(uint32_t word) {
        value_ = (value_ ^ word) * 0x9e3779b97f4a7c15ull;
        value_ ^= value_ >> 29;
    }
    uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace eng::sdl
