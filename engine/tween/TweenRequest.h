#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace eng {

class Object;

enum class LoopType : uint8_t { None, Loop, PingPong };
enum class TweenKind : uint8_t { Move, Scale, Rotate, Shake };

// One entry of a request's alternating key/value list. Integers and doubles
// are taken as floats.
struct TweenArg {
    using Value = std::variant<float, std::string, Vec3, Object*, Ease, LoopType>;
    Value value;
    TweenArg(int v) : value(static_cast<float>(v)) {}
    TweenArg(double v) : value(static_cast<float>(v)) {}
    TweenArg(float v) : value(v) {}
    TweenArg(const char* s) : value(std::string(s)) {}
    TweenArg(std::string s) : value(std::move(s)) {}
    TweenArg(Vec3 v) : value(v) {}
    TweenArg(Object* o) : value(o) {}
    TweenArg(Object& o) : value(&o) {}
    TweenArg(Ease e) : value(e) {}
    TweenArg(LoopType l) : value(l) {}
};

// A tween request: {"x", 3.92, "y", -1.63, "time", 1, "easetype", "easeOutBounce"}.
// Keys are matched without regard to case.
class TweenArgs {
public:
    TweenArgs() = default;
    TweenArgs(std::initializer_list<TweenArg> list) : entries_(list) {}
    const std::vector<TweenArg>& entries() const { return entries_; }
    void add(TweenArg key, TweenArg value) {
        entries_.push_back(std::move(key));
        entries_.push_back(std::move(value));
    }

private:
    std::vector<TweenArg> entries_;
};

}  // namespace eng
