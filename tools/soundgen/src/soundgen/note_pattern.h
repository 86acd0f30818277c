#pragma once

#include "soundgen/song.h"

#include <optional>
#include <string_view>
#include <vector>

namespace soundgen {

// Scientific pitch: "A4" is 440 Hz, "C4" middle C; '#' sharpens, 'b' flattens.
// Octaves 0 to 8. Empty for anything else.
std::optional<double> noteFrequency(std::string_view name);

struct Pattern {
    std::vector<NoteEvent> events;
    double beats = 0.0;
};

// Melody notation: tokens split by blanks, each NOTE[:BEATS] where NOTE is a note
// name, a chord such as "C4+E4+G4", or "r" for a rest; BEATS defaults to 1.
// "|" marks bar lines; where any are written, every bar must hold `beatsPerBar`.
// Throws std::invalid_argument describing the faulty token or bar.
Pattern parseNotes(std::string_view text, double beatsPerBar);

// Drum notation: one character per step of `stepBeats`: 'x' a hit, 'o' a soft
// hit (half the gain), '.' a rest; blanks are ignored and "|" marks bar lines
// as for notes. Throws std::invalid_argument like parseNotes.
Pattern parseSteps(std::string_view text, double stepBeats, double beatsPerBar);

}  // namespace soundgen
