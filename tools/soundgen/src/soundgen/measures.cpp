/*
 * Boils a sound down to a few figures and compares two such sets. measureSound gathers the figures
 * in one SoundMeasures, audibleDifferences sets those of an encoded copy against the original's,
 * and describe prints them. The loop flag has to be the same in all three calls, since the seam
 * fields are filled in only for loops.
 */
#include "soundgen/measures.h"

#include "soundgen/filter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace soundgen {
namespace {

// The largest positive sample counts as 0 dB, so -32768 lands a hair above it.
constexpr double fullScale = 32767.0;

// Zero has no logarithm. The fixed floor lets two silent sounds compare as equal.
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
    // The operands are promoted to int, so even the widest jump, 32767 to -32768, gives 65535
    // without overflow.
    return samples.empty() ? 0 : std::abs(samples.back() - samples.front());
}

int stepPercentile(const std::vector<std::int16_t>& samples, double share)
{
    if (samples.size() < 2) return 0;
    std::vector<int> steps;
    steps.reserve(samples.size() - 1);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - 1]));
    }
    // Rounds down: with 101 steps and a share of 0.999, 99.9 becomes rank 99, the second largest
    // step. `share` must lie in [0, 1], or the rank falls outside the list.
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(steps.size() - 1));
    // Puts just the ranked step in its sorted place, which is cheaper than sorting a whole sound's
    // steps.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(rank), steps.end());
    return steps[rank];
}

int peakOf(const std::vector<std::int16_t>& samples)
{
    int peak = 0;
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

// Compares energies, hence 10 and not 20 times the logarithm: a tenth of the energy above the
// cutoff gives -10 dB. Silence returns 0, the same figure as a sound that lies wholly above the
// cutoff. The filter starts from rest on each call.
double shareAboveDb(const std::vector<std::int16_t>& samples, double cutoff)
{
    StateVariableFilter highpass(FilterType::Highpass, 0.707);
    double all = 0.0, above = 0.0;
    for (const std::int16_t sample : samples) {
        const double x = sample, y = highpass.process(x, cutoff);
        all += x * x;
        above += y * y;
    }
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
        m.seamAllowance = stepPercentile(samples, 0.999);
    }
    return m;
}

std::string audibleDifferences(const SoundMeasures& original, const SoundMeasures& encoded,
                               bool loops)
{
    std::string out;
    const auto differs = [&out](const char* what, double was, double now, const char* unit,
                                double tolerance) {
        // A difference equal to the tolerance still passes. An rms of -18.6 against -18.2 is 0.4
        // apart, within 0.5, and adds no line.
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
    // Only an increase counts; a copy with fewer clipped samples passes.
    if (encoded.clipped > original.clipped) {
        out += "clips: " + std::to_string(encoded.clipped) + " samples at full scale against " +
               std::to_string(original.clipped) + " synthesised (lower the recipe's peakDb)\n";
    }
    // The copy is held against its own steps, not the original's seam: with an allowance of 40, a
    // jump of 40 passes and 41 is reported. A loop that clicked before encoding is therefore
    // reported too if it still does.
    if (loops && encoded.seamJump > encoded.seamAllowance) {
        out += "loop seam clicks: it jumps " + std::to_string(encoded.seamJump) +
               ", while 99.9 % of the sound's steps stay under " +
               std::to_string(encoded.seamAllowance) + "\n";
    }
    return out;
}

std::string describe(const SoundMeasures& m, bool loops)
{
    std::string out = "rms " + figure(m.rmsDb, "dBFS") + ", peak " + figure(m.peakDb, "dBFS") +
                      ", above 300 Hz " + figure(m.above300Db, "dB");
    if (loops) {
        out += ", seam " + std::to_string(m.seamJump) + " (steps under " +
               std::to_string(m.seamAllowance) + ")";
    }
    return out;
}

}  // namespace soundgen
