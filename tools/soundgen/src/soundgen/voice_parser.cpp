/*
 * Fills an InstrumentVoice from one JSON voice object, with the role deciding how pitch and length
 * are given. parseVoice reads the wave first because the pitch rules depend on it, and the start
 * before the length because a voice that fills a loop is shortened by its start. Absent optional
 * fields keep the structs' defaults, and each nested object is closed with its own finish().
 */
#include "soundgen/voice_parser.h"

#include <algorithm>
#include <string>

namespace soundgen {
namespace {

constexpr Range seconds{0.0, 60.0};
constexpr Range semitones{-96.0, 96.0};
constexpr Range audible{10.0, 20000.0};

Wave readWave(ObjectReader& reader)
{
    const std::string name = reader.text("wave");
    const std::optional<Wave> wave = waveFromName(name);
    if (!wave) {
        reader.fail("wave", "'" + name + "' is not one of sine, square, triangle, saw, noise");
    }
    return *wave;
}

// The ranges stand in the same order as the envelope's values, and the indexing relies on
// numbers() enforcing their count. The array is given whole or not at all.
Envelope readEnvelope(ObjectReader& reader)
{
    Envelope envelope;
    const auto adsr = reader.numbers("adsr", {seconds, seconds, {0.0, 1.0}, seconds},
                                     "[attack s, decay s, sustain level 0..1, release s]");
    if (adsr) {
        envelope = {(*adsr)[0], (*adsr)[1], (*adsr)[2], (*adsr)[3]};
    }
    return envelope;
}

FilterSpec readFilter(ObjectReader& reader)
{
    FilterSpec filter;
    std::optional<ObjectReader> node = reader.object("filter");
    if (!node) return filter;
    const std::string type = node->text("type");
    if (type == "lowpass") {
        filter.type = FilterType::Lowpass;
    } else if (type == "highpass") {
        filter.type = FilterType::Highpass;
    } else if (type == "bandpass") {
        filter.type = FilterType::Bandpass;
    } else {
        // fail() doesn't return, so the filter has a valid type from here on.
        node->fail("type", "'" + type + "' is not one of lowpass, highpass, bandpass");
    }
    filter.cutoff = node->number("cutoff", audible);
    filter.q = node->number("q", filter.q, {0.1, 30.0});
    filter.sweep = node->number("sweep", 0.0, semitones);
    node->finish();
    return filter;
}

// The caller passes the depth range because the unit differs: semitones for vibrato, a share of
// the level for tremolo. Once the object is present, both rate and depth are required.
Wobble readWobble(ObjectReader& reader, const std::string& key, Range depth)
{
    Wobble wobble;
    std::optional<ObjectReader> node = reader.object(key);
    if (!node) return wobble;
    wobble.rate = node->number("rate", {0.0, 100.0});
    wobble.depth = node->number("depth", depth);
    node->finish();
    return wobble;
}

Scatter readScatter(ObjectReader& reader)
{
    Scatter scatter;
    std::optional<ObjectReader> node = reader.object("scatter");
    if (!node) return scatter;
    scatter.count = static_cast<int>(node->integer("count", 1, 1, 1000));
    scatter.spread = node->number("spread", 0.0, seconds);
    scatter.pitchSpread = node->number("pitchSpread", 0.0, {0.0, 48.0});
    scatter.gainSpread = node->number("gainSpread", 0.0, {0.0, 1.0});
    node->finish();
    return scatter;
}

// An instrument's voice.freq is left at its default here; the sequencer replaces it with the
// note's frequency times the ratio. For the other roles 'ratio' is never read, so finish() rejects
// it.
void readPitch(ObjectReader& reader, VoiceRole role, InstrumentVoice& result)
{
    Voice& voice = result.voice;
    if (role == VoiceRole::Instrument) {
        if (reader.has("freq")) {
            reader.fail("freq", "a voice of a note track follows the note; give 'ratio' instead");
        }
        result.ratio = reader.number("ratio", 1.0, {0.01, 16.0});
        return;
    }
    // A noise voice without a frequency is plain white noise.
    voice.freq = voice.wave == Wave::Noise ? reader.number("freq", 0.0, {0.0, 20000.0})
                                           : reader.number("freq", {1.0, 20000.0});
}

// An explicit length wins. Otherwise a looping effect is held until loopFill, so a fill of 4.5 s
// and a start of 1 s give 3.5 s; a start beyond the fill falls back to the shortest allowed
// length. An instrument may go without, and hasLength then stays false so that the sequencer
// derives the length from the note.
void readLength(ObjectReader& reader, VoiceRole role, std::optional<double> loopFill,
                InstrumentVoice& result)
{
    constexpr Range held{0.0005, 60.0};
    if (reader.has("length")) {
        result.voice.length = reader.number("length", held);
        result.hasLength = true;
    } else if (role == VoiceRole::Effect && loopFill) {
        result.voice.length = std::max(*loopFill - result.voice.start, held.min);
        result.hasLength = true;
    } else if (role != VoiceRole::Instrument) {
        reader.number("length", held);  // reports the missing field
    }
}

}  // namespace

InstrumentVoice parseVoice(ObjectReader& reader, VoiceRole role, std::optional<double> loopFill)
{
    InstrumentVoice result;
    Voice& voice = result.voice;
    voice.wave = readWave(reader);
    readPitch(reader, role, result);
    voice.sweep = reader.number("sweep", 0.0, semitones);
    // Left unset when absent, which makes the renderer sweep over the held length; that length may
    // not be known yet for a note.
    if (reader.has("sweepTime")) voice.sweepTime = reader.number("sweepTime", {0.0005, 60.0});
    voice.start = reader.number("start", 0.0, seconds);
    readLength(reader, role, loopFill, result);
    voice.envelope = readEnvelope(reader);
    voice.gain = reader.number("gain", 1.0, {0.0, 4.0});
    voice.filter = readFilter(reader);
    voice.vibrato = readWobble(reader, "vibrato", {0.0, 24.0});
    voice.tremolo = readWobble(reader, "tremolo", {0.0, 1.0});
    voice.scatter = readScatter(reader);
    // Has to stay last: a field read after this call would already have been rejected as unknown.
    reader.finish();
    return result;
}

}  // namespace soundgen
