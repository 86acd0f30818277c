#pragma once

namespace soundgen {

enum class FilterType { None, Lowpass, Highpass, Bandpass };

// A two-pole state-variable filter in its trapezoidal form: it stays stable when
// the cutoff moves every sample and right up to the top of the band, which the
// classic form does not. The band-pass output is scaled to unity gain at its peak.
class StateVariableFilter {
public:
    StateVariableFilter(FilterType type, double q);

    // Filters one sample at `cutoff` Hz (clamped to the audible band).
    double process(double input, double cutoff);

private:
    FilterType type_;
    double damping_;
    double state1_ = 0.0;
    double state2_ = 0.0;
};

}  // namespace soundgen
