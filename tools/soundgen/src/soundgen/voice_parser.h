#pragma once

#include "soundgen/object_reader.h"
#include "soundgen/song.h"

#include <optional>

namespace soundgen {

// Where a voice stands decides how its pitch and length are given.
enum class VoiceRole {
    Effect,      // "freq" in Hz; "length" required unless the sound loops
    Instrument,  // follows the note: "ratio" to the note's pitch; "length" optional
    Hit,         // a drum hit: "freq" in Hz and "length", like an effect
};

// Parses one voice object (see the recipe format in tools/soundgen/README.md).
// `loopFill` is the length a looping effect's voice gets when it gives none.
InstrumentVoice parseVoice(ObjectReader& reader, VoiceRole role, std::optional<double> loopFill);

}  // namespace soundgen
