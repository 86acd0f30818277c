/*
 * Flattens a song into voices with absolute start times, copying each instrument part once per
 * pitch, note and repeat. The order of the list matters, because the renderer seeds each voice by
 * its index.
 */
#include "soundgen/sequencer.h"

#include <cmath>

namespace soundgen {
namespace {

// A null frequency marks a drum hit, which keeps its own pitch. The part's own start is kept as a
// delay after the note's start.
Voice voiceForNote(const InstrumentVoice& part, const Track& track, const NoteEvent& note,
                   double noteStart, double secondsPerBeat, const double* frequency)
{
    Voice voice = part.voice;
    voice.start += noteStart;
    if (frequency != nullptr) {
        voice.freq = *frequency * part.ratio;
    }
    if (!part.hasLength) {
        // One beat at tempo 120 with a legato of 0.9 is held for 0.45 s.
        voice.length = note.beats * secondsPerBeat * track.legato;
    }
    voice.gain *= track.gain * note.gain;
    return voice;
}

void sequenceTrack(const Track& track, const Song& song, std::vector<Voice>& voices)
{
    const double secondsPerBeat = song.secondsPerBeat();
    // Rounds rather than truncates, so a ratio of 3.9999999 still gives 4 repeats.
    const auto repeats = static_cast<int>(std::lround(song.beats() / track.patternBeats));
    for (int repeat = 0; repeat < repeats; ++repeat) {
        for (const NoteEvent& note : track.events) {
            const double noteStart = (repeat * track.patternBeats + note.beat) * secondsPerBeat;
            for (const InstrumentVoice& part : track.voices) {
                if (note.frequencies.empty()) {
                    voices.push_back(
                        voiceForNote(part, track, note, noteStart, secondsPerBeat, nullptr));
                }
                for (const double& frequency : note.frequencies) {
                    voices.push_back(
                        voiceForNote(part, track, note, noteStart, secondsPerBeat, &frequency));
                }
            }
        }
    }
}

}  // namespace

std::vector<Voice> sequence(const Song& song)
{
    std::vector<Voice> voices;
    for (const Track& track : song.tracks) {
        sequenceTrack(track, song, voices);
    }
    return voices;
}

}  // namespace soundgen
