#pragma once

namespace soundgen {

// Attack, decay and release in seconds; sustain is a level in [0, 1]. Decay and
// release fall along a squared curve, which sounds like a natural fade where a
// straight line sounds clipped.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};

// The shortest fades a voice ever gets, so that no note starts or stops with a
// click whatever its recipe says.
inline constexpr double minimumAttack = 0.001;
inline constexpr double minimumRelease = 0.002;

// Level at `time` seconds after the voice starts, for a voice held `held`
// seconds before its release begins. 0 once the release is over.
double envelopeLevel(const Envelope& envelope, double time, double held);

// Seconds from the start of the voice to the end of its release.
double envelopeLength(const Envelope& envelope, double held);

}  // namespace soundgen
