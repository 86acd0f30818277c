#pragma once

// Measures of a sound that tell what a listener hears: its level, how much of
// it a phone's small speaker plays, and whether its loop seam clicks.

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The jump from the last sample back to the first, as the loop plays on.
int loopSeamJump(const std::vector<std::int16_t>& samples);

// The sample-to-sample step that `share` of all steps inside the sound stay under.
int stepPercentile(const std::vector<std::int16_t>& samples, double share);

int peakOf(const std::vector<std::int16_t>& samples);

// The level of the whole sound, dB below full scale (a full-scale square is 0).
double rmsDb(const std::vector<std::int16_t>& samples);

// The share of the sound's energy above `cutoff` Hz, in dB (0: all of it), as
// a small speaker that plays nothing below the cutoff keeps it: a two-pole
// high-pass at the cutoff.
double shareAboveDb(const std::vector<std::int16_t>& samples, double cutoff);

// What the measures above say of one sound.
struct SoundMeasures {
    std::size_t length = 0;  // samples
    double rmsDb = 0, peakDb = 0;
    double above300Db = 0;    // shareAboveDb(samples, 300)
    std::size_t clipped = 0;  // samples at full scale, where a decoder clips what overshoots
    // A loop's seam against the steps the sound takes anyway: the seam clicks
    // when it jumps further than 99.9 % of them.
    int seamJump = 0, seamAllowance = 0;
};
SoundMeasures measureSound(const std::vector<std::int16_t>& samples, bool loops);

// How far an encoded copy may stray before a listener could tell: about the
// smallest change of level anyone hears.
inline constexpr double rmsToleranceDb = 0.5;
inline constexpr double peakToleranceDb = 1.0;
inline constexpr double above300ToleranceDb = 0.5;

// Empty when the encoded copy sounds like the original by every measure above
// (the same length, no more samples clipped, a loop that still does not
// click); otherwise one line per measure that differs, naming it and both values.
std::string audibleDifferences(const SoundMeasures& original, const SoundMeasures& encoded,
                               bool loops);

// One line of figures: "rms -18.2 dBFS, peak -1.0 dBFS, above 300 Hz -0.4 dB[, seam 12/40]".
std::string describe(const SoundMeasures& m, bool loops);

}  // namespace soundgen
