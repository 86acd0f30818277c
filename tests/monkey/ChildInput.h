#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class World;
}

namespace monkey {

// One frame of a child's hand: where the finger is and what it does.
struct Touch {
    enum class Op { None, Press, Move, Release, Back };
    Op op = Op::None;
    eng::Vec2 at;  // world units
};

// A seeded player of the kind a small child is: taps on targets and beside
// them, bursts of taps, drags from one object to another and off the view,
// presses held for seconds (through a scene's transitions), the back key, and
// pauses. Each call plans the next action from what the game shows now; the
// runner plays it one frame a touch.
class ChildInput {
public:
    explicit ChildInput(uint64_t seed) : rng_(seed) {}

    // The touches of the next action, one per frame; `isInput` says whether it
    // touches the game (a pause does not).
    std::vector<Touch> next(const eng::World& world, bool adCardShowing, bool& isInput);

private:
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // Places to aim at: what the game offers, any object one can touch, or anywhere.
    eng::Vec2 target(const eng::World& world);
    eng::Vec2 anywhere(const eng::World& world, float beyond = 1.0f);
    void tap(std::vector<Touch>& out, eng::Vec2 at, int held = 1);
    void slide(std::vector<Touch>& out, eng::Vec2 from, eng::Vec2 to, int frames);
    void wait(std::vector<Touch>& out, int frames);

    std::mt19937_64 rng_;
};

}  // namespace monkey
