#pragma once

#include "soundgen/envelope.h"
#include "soundgen/filter.h"
#include "soundgen/waveform.h"

#include <optional>

namespace soundgen {

// A slow sine wobble. For vibrato `depth` is in semitones; for tremolo it is the
// share of the level taken away at the bottom of each wobble, in [0, 1].
struct Wobble {
    double rate = 0.0;  // Hz
    double depth = 0.0;
};

struct FilterSpec {
    FilterType type = FilterType::None;
    double cutoff = 1000.0;  // Hz
    double q = 0.707;
    double sweep = 0.0;  // semitones, reached at the end of the held part
};

// Plays `count` copies of a voice at random moments within `spread` seconds of its
// start, each shifted by up to ±`pitchSpread` semitones (pitch and filter alike)
// and quieter by up to `gainSpread`: bubbles, crowd murmur, rattling gravel.
struct Scatter {
    int count = 1;
    double spread = 0.0;       // seconds
    double pitchSpread = 0.0;  // semitones
    double gainSpread = 0.0;   // share of the gain, in [0, 1]
};

// One sound event, fully resolved: what the renderer plays.
struct Voice {
    Wave wave = Wave::Sine;
    double freq = 440.0;              // Hz; for noise the hold rate, 0 meaning white noise
    double sweep = 0.0;               // semitones, glided exponentially over sweepTime
    std::optional<double> sweepTime;  // seconds; by default the held part
    double start = 0.0;               // seconds from the start of the sound
    double length = 0.0;              // seconds held before the release starts
    Envelope envelope;
    double gain = 1.0;
    FilterSpec filter;
    Wobble vibrato;
    Wobble tremolo;
    Scatter scatter;
};

}  // namespace soundgen
