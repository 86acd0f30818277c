#pragma once

#include "soundgen/voice.h"

#include <string>
#include <vector>

namespace soundgen {

// One part of an instrument: a voice whose pitch follows the note. `ratio`
// multiplies the note's frequency (2 = an octave up); a voice without a length
// of its own lasts for the note's share of its beats (the track's legato).
struct InstrumentVoice {
    Voice voice;
    double ratio = 1.0;
    bool hasLength = false;
};

// A note, chord or drum hit inside a track's pattern. Times are in beats from the
// start of the pattern. A hit has no frequencies: its voices keep their own.
struct NoteEvent {
    double beat = 0.0;
    double beats = 1.0;
    std::vector<double> frequencies;  // Hz
    double gain = 1.0;
};

// A pattern that repeats until the song is full.
struct Track {
    std::string name;
    std::vector<NoteEvent> events;
    double patternBeats = 0.0;
    double legato = 0.9;  // share of a note's beats that it is held
    double gain = 1.0;
    std::vector<InstrumentVoice> voices;
};

struct Song {
    double tempo = 120.0;  // beats per minute
    double beatsPerBar = 4.0;
    int bars = 1;
    std::vector<Track> tracks;

    double beats() const { return beatsPerBar * bars; }
    double secondsPerBeat() const { return 60.0 / tempo; }
    double seconds() const { return beats() * secondsPerBeat(); }
};

}  // namespace soundgen
