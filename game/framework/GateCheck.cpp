/*
 * Draws the two numbers of a sum and judges the answer's digits as they are entered, keeping the
 * first final verdict.
 */
#include "game/framework/GateCheck.h"

#include <cstdint>

namespace game {

namespace {

int between(eng::Random& random, int low, int high) {
    return low + static_cast<int>(random.next() % static_cast<uint64_t>(high - low + 1));
}

}  // namespace

GateCheck GateCheck::ask(eng::Random& random) {
    int first = between(random, kFirstLow, kFirstHigh);
    return {first, between(random, kSecondLow, kSecondHigh)};
}

int GateCheck::answerDigit(int place) const { return place == 0 ? answer() / 10 : answer() % 10; }

GateCheck::Verdict GateCheck::enter(int digit) {
    if (verdict_ != Verdict::Going) return verdict_;
    // For 23 + 5 = 28 the first digit must be 2 and the second 8; only a right digit advances
    // typed_.
    if (digit != answerDigit(typed_))
        verdict_ = Verdict::Failed;
    else if (++typed_ == kDigits)
        verdict_ = Verdict::Passed;
    return verdict_;
}

}  // namespace game
