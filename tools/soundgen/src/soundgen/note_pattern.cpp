/*
 * Turns melody and drum text into events placed on a beat clock. In both parsers pattern.beats is
 * that clock: an event starts at its current value, and each note, hit or rest then moves it on. A
 * BarCounter is fed the same lengths and checks them at every bar line, and once more in finish(),
 * which has to follow the last token.
 */
#include "soundgen/note_pattern.h"

#include "soundgen/number_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

// Lengths such as 0.1 have no exact binary form, so the sum of a full bar can be off by a rounding
// error.
constexpr double beatTolerance = 1e-6;

// Counts the beats of each bar as the tokens go by, so that a bar that is a
// beat short is caught where it is written rather than heard as a stumble.
class BarCounter {
public:
    explicit BarCounter(double beatsPerBar) : beatsPerBar_(beatsPerBar) {}

    void add(double beats) { inBar_ += beats; }

    void barLine()
    {
        sawBarLine_ = true;
        closeBar();
    }

    // Text without bar lines may have any length. Once one has been seen, the last bar must be
    // full as well, even if no bar line closes it.
    void finish()
    {
        if (sawBarLine_) closeBar();
    }

private:
    void closeBar()
    {
        // The exact comparison works because inBar_ is reset to 0.0, not counted down to it. Empty
        // bars get no number: with 4 beats to the bar, "| C4:4 || C4:3 |" is reported as bar 2
        // lasting 3 beats.
        if (inBar_ == 0.0) return;  // a leading or doubled bar line
        ++bar_;
        if (std::abs(inBar_ - beatsPerBar_) > beatTolerance) {
            throw std::invalid_argument("bar " + std::to_string(bar_) + " lasts " +
                                        formatNumber(inBar_) + " beats, not " +
                                        formatNumber(beatsPerBar_));
        }
        inBar_ = 0.0;
    }

    double beatsPerBar_;
    double inBar_ = 0.0;
    int bar_ = 0;
    bool sawBarLine_ = false;
};

// The tokens are views into `text`, which must outlive them.
std::vector<std::string_view> splitBlanks(std::string_view text)
{
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t\r\n", at);
        if (begin == std::string_view::npos) break;
        // The last token has no blank after it; min turns the npos of that search into the end of
        // the text.
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", begin), text.size());
        tokens.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return tokens;
}

double parseBeats(std::string_view text, std::string_view token)
{
    double beats = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), beats);
    // Comparing `end` rejects trailing characters, as in "2x", and the negated test also catches
    // NaN, which from_chars accepts.
    if (error != std::errc() || end != text.data() + text.size() || !(beats > 0.0) ||
        beats > 64.0) {
        throw std::invalid_argument(
            "note '" + std::string(token) +
            "': the beats after ':' must be a number above 0 and at most 64");
    }
    return beats;
}

std::vector<double> parsePitches(std::string_view text, std::string_view token)
{
    std::vector<double> frequencies;
    // An empty list stands for a rest; parseNotes then adds no event but still counts the beats.
    if (text == "r") return frequencies;
    std::size_t at = 0;
    while (true) {
        const std::size_t plus = text.find('+', at);
        const std::string_view name =
            text.substr(at, plus == std::string_view::npos ? plus : plus - at);
        const std::optional<double> frequency = noteFrequency(name);
        if (!frequency) {
            throw std::invalid_argument(
                "note '" + std::string(token) + "': '" + std::string(name) +
                "' is not a note name such as C4, F#5 or Bb3 (or r for a rest)");
        }
        frequencies.push_back(*frequency);
        if (plus == std::string_view::npos) break;
        // After a trailing '+', as in "C4+", this is the end of the text. The next name is then
        // empty and is rejected as a note.
        at = plus + 1;
    }
    return frequencies;
}

}  // namespace

std::optional<double> noteFrequency(std::string_view name)
{
    // Counted up from C, where an octave begins, so A and B sit at the top of theirs.
    static constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = semitoneOfLetter[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        // May leave the range 0 to 11, which carries into the neighbouring octave: Cb4 gives 5 *
        // 12 - 1 = 59, the same note as B3.
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // The length is tested first, so "C#", which lacks an octave, is turned down before name[at]
    // could read past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    const int octave = name[at] - '0';
    const int midiNote = (octave + 1) * 12 + semitone;
    // Note 69 is A4. C4 is note 60, nine semitones lower, which gives about 261.63 Hz.
    return 440.0 * std::exp2((midiNote - 69) / 12.0);
}

Pattern parseNotes(std::string_view text, double beatsPerBar)
{
    Pattern pattern;
    BarCounter bars(beatsPerBar);
    for (const std::string_view token : splitBlanks(text)) {
        if (token == "|") {
            bars.barLine();
            continue;
        }
        const std::size_t colon = token.find(':');
        const double beats =
            colon == std::string_view::npos ? 1.0 : parseBeats(token.substr(colon + 1), token);
        std::vector<double> frequencies = parsePitches(token.substr(0, colon), token);
        if (!frequencies.empty()) {
            // For "C4:2 r E4" the events start at beats 0 and 3, and the pattern lasts 4 beats.
            pattern.events.push_back({pattern.beats, beats, std::move(frequencies), 1.0});
        }
        pattern.beats += beats;
        bars.add(beats);
    }
    bars.finish();
    if (pattern.events.empty()) throw std::invalid_argument("holds no notes");
    return pattern;
}

Pattern parseSteps(std::string_view text, double stepBeats, double beatsPerBar)
{
    Pattern pattern;
    BarCounter bars(beatsPerBar);
    for (const char step : text) {
        switch (step) {
        case ' ':
            // `continue` goes on to the next character without moving the clock, while `break`
            // leads to the advance below the switch. A rest must therefore break, and a blank or
            // bar line must not. Tabs and newlines are not blanks here and count as faults.
            continue;
        case '|':
            bars.barLine();
            continue;
        case 'x':
        case 'o':
            pattern.events.push_back({pattern.beats, stepBeats, {}, step == 'x' ? 1.0 : 0.5});
            break;
        case '.':
            break;
        default:
            throw std::invalid_argument(std::string("step '") + step +
                                        "' is not x (hit), o (soft hit), . (rest) or | (bar line)");
        }
        pattern.beats += stepBeats;
        bars.add(stepBeats);
    }
    bars.finish();
    if (pattern.events.empty()) throw std::invalid_argument("holds no hits");
    return pattern;
}

}  // namespace soundgen
