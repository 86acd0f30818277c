/*
 * Reduces a sound's samples to a few figures and compares them. measureSound gathers the single
 * measures into one SoundMeasures; seamFaults judges a loop by its own figures, and
 * audibleDifferences sets an encoded copy's figures against the original's. Both return text that
 * is empty when all is well, so callers test for emptiness and print the rest as it stands. The
 * functions keep no state between calls.
 */
#include "soundgen/measures.h"

#include "soundgen/audio_format.h"
#include "soundgen/filter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace soundgen {
namespace {

constexpr double fullScale = 32767.0;

// For amplitudes: half of full scale is about -6.02 dB. Silence gets -200 instead of minus
// infinity, so that differences stay finite and two silent sounds compare as equal.
double toDb(double ratio) { return ratio > 0.0 ? 20.0 * std::log10(ratio) : -200.0; }

std::string figure(double value, const char* unit)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %s", value, unit);
    return text;
}

}  // namespace

int loopSeamJump(const std::vector<std::int16_t>& samples)
{
    // The subtraction is done in int, so even a jump from -32768 to 32767 gives 65535 without
    // overflowing.
    return samples.empty() ? 0 : std::abs(samples.back() - samples.front());
}

double loopSeamDipDb(const std::vector<std::int16_t>& samples)
{
    // 44100 / 20 = 2205 samples.
    constexpr auto stretch = static_cast<std::size_t>(sampleRate / 20);  // 50 ms
    // Under 4410 samples the first and last stretches would overlap, so no dip is reported.
    if (samples.size() < 2 * stretch) return 0.0;
    const auto levelOf = [&samples](std::size_t from) {
        double energy = 0.0;
        for (std::size_t i = from; i < from + stretch; ++i)
            energy += static_cast<double>(samples[i]) * samples[i];
        return std::sqrt(energy / static_cast<double>(stretch));
    };
    std::vector<double> levels;
    // Only whole stretches count towards the median. Of 10000 samples, those from 0, 2205, 4410
    // and 6615 are taken and the last 1180 samples are left out; the seam's level below is
    // measured back from the true end, from sample 7795.
    for (std::size_t from = 0; from + stretch <= samples.size(); from += stretch)
        levels.push_back(levelOf(from));
    const auto middle = levels.begin() + static_cast<std::ptrdiff_t>(levels.size() / 2);
    // Puts only the middle element in its sorted place, which is all that is needed. With an even
    // number of levels it is the upper of the two middle ones.
    std::nth_element(levels.begin(), middle, levels.end());
    const double seam = std::min(levelOf(0), levelOf(samples.size() - stretch));
    // Positive when the seam is quieter: a median of -20 dB and a seam of -30 dB give 10.
    return toDb(*middle / fullScale) - toDb(seam / fullScale);
}

int stepPercentile(const std::vector<std::int16_t>& samples, double share)
{
    if (samples.size() < 2) return 0;
    std::vector<int> steps;
    steps.reserve(samples.size() - 1);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    }
    // The share must lie from 0 to 1, or the rank falls outside the steps. One second of sound has
    // 44099 steps; at 0.999 the rank is 0.999 * 44098, cut down to 44053, which leaves 45 steps
    // ranked above it.
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(rank), steps.end());
    return steps[rank];
}

int peakOf(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    for (const std::int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

double rmsDb(const std::vector<std::int16_t>& samples)
{
    double energy = 0.0;
    for (const std::int16_t sample : samples) energy += static_cast<double>(sample) * sample;
    const double mean = samples.empty() ? 0.0 : energy / static_cast<double>(samples.size());
    return toDb(std::sqrt(mean) / fullScale);
}

double shareAboveDb(const std::vector<std::int16_t>& samples, double cutoff)
{
    // A Q of 0.707 gives a two-pole high-pass no bump at its cutoff, which would inflate the
    // share. The filter carries state from sample to sample, so it is made anew for each sound and
    // fed in order.
    StateVariableFilter highpass(FilterType::Highpass, 0.707);
    double all = 0.0, above = 0.0;
    for (const std::int16_t sample : samples) {
        const double x = sample, y = highpass.process(x, cutoff);
        all += x * x;
        above += y * y;
    }
    // These are energies, hence 10 and not the 20 of toDb: half the energy above the cutoff is
    // about -3 dB. A silent or empty sound gives 0 rather than dividing by zero.
    return all > 0.0 ? 10.0 * std::log10(above / all) : 0.0;
}

SoundMeasures measureSound(const std::vector<std::int16_t>& samples, bool loops)
{
    SoundMeasures m;
    m.length = samples.size();
    m.rmsDb = rmsDb(samples);
    m.peakDb = toDb(peakOf(samples) / fullScale);
    m.above300Db = shareAboveDb(samples, 300.0);
    m.clipped = static_cast<std::size_t>(std::count_if(
        samples.begin(), samples.end(), [](std::int16_t s) { return s >= 32767 || s <= -32768; }));
    if (loops) {
        m.seamJump = loopSeamJump(samples);
        // The allowance comes from the steps inside the sound; the jump over the seam is not among
        // them and cannot raise its own limit.
        m.seamAllowance = stepPercentile(samples, 0.999);
        m.seamDipDb = loopSeamDipDb(samples);
    }
    return m;
}

std::string seamFaults(const SoundMeasures& m)
{
    std::string out;
    // A jump equal to the allowance still passes: with an allowance of 40, a jump of 41 is the
    // first to be reported.
    if (m.seamJump > m.seamAllowance) {
        out += "loop seam clicks: it jumps " + std::to_string(m.seamJump) +
               ", while 99.9 % of the sound's steps stay under " + std::to_string(m.seamAllowance) +
               "\n";
    }
    if (m.seamDipDb > seamDipToleranceDb) {
        out += "loop seam breathes: its level falls " + figure(m.seamDipDb, "dB") +
               " under its median there (at most " + figure(seamDipToleranceDb, "dB") +
               "; let a note or chord ring on over the end)\n";
    }
    return out;
}

std::string audibleDifferences(const SoundMeasures& original, const SoundMeasures& encoded,
                               bool loops)
{
    std::string out;
    const auto differs = [&out](const char* what, double was, double now, const char* unit,
                                double tolerance) {
        // The tolerance itself is still allowed, and louder counts like quieter: a level going
        // from -18.2 to -18.8 dBFS is 0.6 apart and is reported against 0.5.
        if (std::abs(now - was) <= tolerance) return;
        out += std::string(what) + " " + figure(now, unit) + " against " + figure(was, unit) +
               " synthesised (at most " + figure(tolerance, unit) + " apart)\n";
    };
    if (encoded.length != original.length) {
        out += "length " + std::to_string(encoded.length) + " samples against " +
               std::to_string(original.length) + " synthesised\n";
    }
    differs("level (rms)", original.rmsDb, encoded.rmsDb, "dBFS", rmsToleranceDb);
    differs("peak", original.peakDb, encoded.peakDb, "dBFS", peakToleranceDb);
    differs("share above 300 Hz", original.above300Db, encoded.above300Db, "dB",
            above300ToleranceDb);
    // Only clipping added by the encoding counts; samples already at full scale in the synthesis
    // are not held against the copy.
    if (encoded.clipped > original.clipped) {
        out += "clips: " + std::to_string(encoded.clipped) + " samples at full scale against " +
               std::to_string(original.clipped) + " synthesised (lower the recipe's peakDb)\n";
    }
    // The copy's seam is judged against the copy's own steps and median, not against the
    // original's seam.
    if (loops) out += seamFaults(encoded);
    return out;
}

std::string describe(const SoundMeasures& m, bool loops)
{
    std::string out = "rms " + figure(m.rmsDb, "dBFS") + ", peak " + figure(m.peakDb, "dBFS") +
                      ", above 300 Hz " + figure(m.above300Db, "dB");
    if (loops) {
        out += ", seam " + std::to_string(m.seamJump) + " (steps under " +
               std::to_string(m.seamAllowance) + "), dip " + figure(m.seamDipDb, "dB");
    }
    return out;
}

}  // namespace soundgen
