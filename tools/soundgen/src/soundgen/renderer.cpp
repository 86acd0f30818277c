/*
 * Turns a recipe's voices into 16-bit samples. mixRecipe sizes one buffer for the whole sound,
 * scatters each voice into takes, adds the takes to the buffer and folds a loop's overhang back.
 * renderRecipe measures the peak only after that, so gains matter relative to each other and not
 * as absolute levels. Noise and scatter are seeded from the recipe's seed and the voice's index,
 * so reordering voices can change the sound.
 */
#include "soundgen/renderer.h"

#include "soundgen/audio_format.h"
#include "soundgen/random.h"
#include "soundgen/recipe_error.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Rounds up so that a started sample is kept. The small subtraction stops floating-point error
// from adding one: 1000.0000000001 gives 1000, not 1001.
std::size_t toSamples(double seconds)
{
    return static_cast<std::size_t>(std::ceil(seconds * sampleRate - 1e-9));
}

double semitonesToRatio(double semitones) { return std::exp2(semitones / 12.0); }

// One copy of a voice as it is actually played, after scattering.
struct Take {
    double start;
    double pitchShift;  // semitones
    double gain;
    std::uint64_t seed;
};

// Sub-stream 0 places the copies and sub-streams from 1 on seed their oscillators. Each copy takes
// three draws in a fixed order, even when a spread is 0, so raising the count leaves earlier
// copies as they were.
std::vector<Take> scatterTakes(const Voice& voice, std::uint64_t voiceSeed)
{
    const Scatter& scatter = voice.scatter;
    Random placement(deriveSeed(voiceSeed, 0));
    std::vector<Take> takes;
    for (int copy = 0; copy < scatter.count; ++copy) {
        const double start = voice.start + placement.unit() * scatter.spread;
        const double pitchShift = placement.signedUnit() * scatter.pitchSpread;
        const double gain = voice.gain * (1.0 - placement.unit() * scatter.gainSpread);
        takes.push_back({start, pitchShift, gain, deriveSeed(voiceSeed, copy + 1U)});
    }
    return takes;
}

void renderTake(const Voice& voice, const Take& take, std::vector<double>& mix)
{
    Oscillator oscillator(voice.wave, take.seed);
    StateVariableFilter filter(voice.filter.type, voice.filter.q);
    const double held = voice.length;
    const double sweepTime = voice.sweepTime.value_or(held);
    const std::size_t first = static_cast<std::size_t>(std::lround(take.start * sampleRate));
    const std::size_t count = toSamples(envelopeLength(voice.envelope, held));
    // The buffer check is needed because start and length are rounded separately: a start of 10.5
    // samples becomes 11 and a length of 10.2 becomes 11, which makes 22, while the buffer may
    // hold only ceil(20.7) = 21.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double time = static_cast<double>(i) / sampleRate;
        // A sweep time of 0 means the full sweep at once and avoids a division by zero.
        const double sweep =
            voice.sweep * (sweepTime > 0.0 ? std::min(time / sweepTime, 1.0) : 1.0);
        const double vibrato = voice.vibrato.depth * std::sin(twoPi * voice.vibrato.rate * time);
        // Shifts add up in semitones and act as a ratio: 440 Hz halfway through a sweep of 12 is
        // raised by 6, to about 622 Hz. A frequency of 0 stays 0.
        const double frequency = voice.freq * semitonesToRatio(sweep + vibrato + take.pitchShift);
        // The filter's sweep follows the held part, not sweepTime, and stays at its target during
        // the release.
        const double filterSweep =
            voice.filter.sweep * (held > 0.0 ? std::min(time / held, 1.0) : 1.0);
        const double cutoff = voice.filter.cutoff * semitonesToRatio(filterSweep + take.pitchShift);
        // With a depth of 0.5 the factor moves between 1 and 0.5, so tremolo only ever lowers the
        // level.
        const double tremolo =
            1.0 - voice.tremolo.depth * 0.5 * (1.0 - std::cos(twoPi * voice.tremolo.rate * time));
        const double sample = filter.process(oscillator.next(frequency), cutoff);
        mix[first + i] += sample * envelopeLevel(voice.envelope, time, held) * take.gain * tremolo;
    }
}

double voiceEnd(const Voice& voice)
{
    return voice.start + voice.scatter.spread + envelopeLength(voice.envelope, voice.length);
}

// Folds everything past the loop's end back over its start. With a crossfade the
// start fades in while the overhang fades out (equal power, for uncorrelated
// noise); without one the overhang is simply added, as notes ringing on.
std::vector<double> foldLoop(std::vector<double> mix, std::size_t loopLength, std::size_t fade)
{
    // The modulo lets a long ring wrap more than once: in a loop of 1000 samples, sample 2300 is
    // added to sample 300.
    for (std::size_t i = loopLength; i < mix.size(); ++i) {
        const std::size_t target = i % loopLength;
        if (fade == 0) {
            mix[target] += mix[i];
            continue;
        }
        const std::size_t intoFade = i - loopLength;
        // Whatever lies beyond the fade is dropped; the overhang has faded almost to nothing by
        // then.
        if (intoFade >= fade) break;
        // The half sample centres the steps, so a fade of 4 gives 0.125, 0.375, 0.625 and 0.875.
        // The squares of the sine and cosine add up to 1.
        const double x = (static_cast<double>(intoFade) + 0.5) / static_cast<double>(fade);
        mix[target] = mix[target] * std::sin(x * std::numbers::pi / 2.0) +
                      mix[i] * std::cos(x * std::numbers::pi / 2.0);
    }
    mix.resize(loopLength);
    return mix;
}

}  // namespace

std::vector<double> mixRecipe(const Recipe& recipe)
{
    double end = 0.0;
    for (const Voice& voice : recipe.voices) {
        end = std::max(end, voiceEnd(voice));
    }
    const std::size_t loopLength = recipe.loop ? toSamples(recipe.loopSeconds) : 0;
    const std::size_t fade = recipe.loop ? toSamples(recipe.crossfade) : 0;
    // The buffer covers the loop and its fade even if the voices end sooner; foldLoop stops at the
    // buffer's end and would otherwise leave part of the start unfaded.
    std::vector<double> mix(std::max(toSamples(end), loopLength + fade), 0.0);
    for (std::size_t index = 0; index < recipe.voices.size(); ++index) {
        const Voice& voice = recipe.voices[index];
        for (const Take& take : scatterTakes(voice, deriveSeed(recipe.seed, index))) {
            renderTake(voice, take, mix);
        }
    }
    return recipe.loop ? foldLoop(std::move(mix), loopLength, fade) : mix;
}

std::vector<std::int16_t> renderRecipe(const Recipe& recipe)
{
    const std::vector<double> mix = mixRecipe(recipe);
    double peak = 0.0;
    for (const double sample : mix) {
        peak = std::max(peak, std::abs(sample));
    }
    // Also keeps the division by peak below from blowing up.
    if (peak < 1e-6) {
        throw RecipeError(recipe.file, "voices", "every voice is silent (check gains and lengths)");
    }
    // A peakDb of -1 gives a factor of about 0.891, which puts the loudest sample near 29204.
    const double scale = std::pow(10.0, recipe.peakDb / 20.0) / peak;
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (const double sample : mix) {
        const double scaled = std::clamp(std::round(sample * scale * 32767.0), -32768.0, 32767.0);
        samples.push_back(static_cast<std::int16_t>(scaled));
    }
    return samples;
}

}  // namespace soundgen
