#pragma once

#include "engine/core/Random.h"

namespace game {

// The grown-up's question before a link leaves the game: a sum of a
// two-digit and a one-digit number, shown in digits, whose answer (12 to 49)
// has two digits, entered one key at a time on a pad of the ten digits. Each
// digit is judged as it comes and a wrong one fails at once, so that keys
// pressed at random pass about once in a hundred tries (one in ten for each
// digit); an adult who can add passes with two presses.
class GateCheck {
public:
    enum class Verdict { Going, Passed, Failed };

    static constexpr int kDigits = 2;                      // of the answer
    static constexpr int kFirstLow = 10, kFirstHigh = 40;  // the first number, both included
    static constexpr int kSecondLow = 2, kSecondHigh = 9;  // the second

    // A new question, drawn from `random`.
    static GateCheck ask(eng::Random& random);
    GateCheck(int first, int second) : first_(first), second_(second) {}

    int first() const { return first_; }
    int second() const { return second_; }
    int answer() const { return first_ + second_; }
    // The answer's digit at `place` (0: the tens).
    int answerDigit(int place) const;
    int typed() const { return typed_; }  // digits entered so far, right ones

    // One digit entered: Going while the answer is right so far and not
    // whole, Passed once it is whole, Failed at the first wrong digit. After
    // a verdict of Passed or Failed the check takes nothing more (it gives
    // that verdict again).
    Verdict enter(int digit);

private:
    int first_, second_;
    int typed_ = 0;
    Verdict verdict_ = Verdict::Going;
};

}  // namespace game
