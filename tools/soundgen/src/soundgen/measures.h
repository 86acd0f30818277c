#pragma once

// Measures of a sound that tell what a listener hears: its level, how much of
// it a phone's small speaker plays, and whether its loop seam clicks.

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The jump from the last sample back to the first, as the loop plays on.
int loopSeamJump(const std::vector<std::int16_t>& samples);

// How far a loop's level falls at its seam: the quieter of its last and its
// first 50 ms, in dB under the median level of all its 50 ms stretches (0 or
// less: it does not fall there). A loop that fades out towards its end, even
// without a click, takes a breath every time it comes round.
double loopSeamDipDb(const std::vector<std::int16_t>& samples);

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
    double seamDipDb = 0;  // loopSeamDipDb
};
SoundMeasures measureSound(const std::vector<std::int16_t>& samples, bool loops);

// How far an encoded copy may stray before a listener could tell: about the
// smallest change of level anyone hears.
inline constexpr double rmsToleranceDb = 0.5;
inline constexpr double peakToleranceDb = 1.0;
inline constexpr double above300ToleranceDb = 0.5;
// How far a loop's level may fall at its seam: the quietest stretches of the
// music between its phrases fall about 10 dB under its median level.
inline constexpr double seamDipToleranceDb = 15.0;

// Empty when a loop's seam neither clicks (a jump further than 99.9 % of the
// sound's own steps) nor breathes (a dip deeper than seamDipToleranceDb);
// otherwise one line for each, with the figures.
std::string seamFaults(const SoundMeasures& m);

// Empty when the encoded copy sounds like the original by every measure above
// (the same length, no more samples clipped, a loop whose seam still neither
// clicks nor breathes); otherwise one line per measure that differs, naming
// it and both values.
std::string audibleDifferences(const SoundMeasures& original, const SoundMeasures& encoded,
                               bool loops);

// One line of figures: "rms -18.2 dBFS, peak -1.0 dBFS, above 300 Hz -0.4 dB[, seam 12 (steps
// under 40), dip 9.8 dB]".
std::string describe(const SoundMeasures& m, bool loops);

}  // namespace soundgen
