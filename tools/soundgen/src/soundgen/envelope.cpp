/*
 * Computes a voice's level from the time alone, keeping no state between calls: attack and decay
 * while the voice is held, then a fade of whatever level it had reached.
 */
#include "soundgen/envelope.h"

#include <algorithm>

namespace soundgen {
namespace {

double levelWhileHeld(const Envelope& envelope, double time)
{
    const double attack = std::max(envelope.attack, minimumAttack);
    if (time < attack) {
        return time / attack;
    }
    const double intoDecay = time - attack;
    // A decay of 0 never gets in here, so the division is always defined. With sustain 0.5,
    // halfway through the decay gives 0.5 + 0.5 * 0.25 = 0.625.
    if (intoDecay < envelope.decay) {
        const double remaining = 1.0 - intoDecay / envelope.decay;
        return envelope.sustain + (1.0 - envelope.sustain) * remaining * remaining;
    }
    return envelope.sustain;
}

}  // namespace

double envelopeLevel(const Envelope& envelope, double time, double held)
{
    if (time < 0.0) {
        return 0.0;
    }
    if (time < held) {
        return levelWhileHeld(envelope, time);
    }
    const double release = std::max(envelope.release, minimumRelease);
    const double progress = (time - held) / release;
    if (progress >= 1.0) {
        return 0.0;
    }
    const double remaining = 1.0 - progress;
    // Fading from the level at `held`, even in mid-attack, keeps a short note from jumping.
    return levelWhileHeld(envelope, held) * remaining * remaining;
}

double envelopeLength(const Envelope& envelope, double held)
{
    return held + std::max(envelope.release, minimumRelease);
}

}  // namespace soundgen
