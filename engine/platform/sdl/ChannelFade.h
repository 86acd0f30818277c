#pragma once

#include <SDL_mixer.h>

#include <atomic>

namespace eng::sdl {

// The output's sample layout, as the mixer opened the device.
struct OutputFormat {
    Uint16 format = 0;     // SDL audio format of the mixed stream
    int channels = 2;      // interleaved channels per frame
    int rampFrames = 220;  // frames of one fade (a few milliseconds)
    bool supported() const;
};

// A short gain ramp on one mixer channel, applied as a channel effect on
// SDL's audio thread: it rises from silence as a loop starts and falls to
// silence when a sound is stopped, so that no sound begins or ends in the
// middle of its waveform (which is heard as a click). The main thread arms
// it before the channel starts and asks it to fall; the audio thread moves
// the gain; the two share only atomics.
class ChannelFade {
public:
    // Sets the ramp up for a sound about to start on `channel` (which must
    // be silent: SDL_mixer drops a channel's effects when it stops) and
    // registers the effect; `rise` starts it from silence.
    void arm(int channel, const OutputFormat& out, bool rise);
    // From the gain it has now down to silence, over one ramp.
    void fall();
    bool falling() const { return step_.load() < 0; }
    // The fall has reached silence: the channel can be halted without a click.
    bool silent() const { return silent_.load(); }

private:
    static void apply(int channel, void* stream, int bytes, void* self);
    template <class Sample>
    void ramp(Sample* samples, int frames);

    const OutputFormat* out_ = nullptr;
    std::atomic<float> gain_{1};
    std::atomic<float> step_{0};  // gain change per frame: up while rising, down while falling
    std::atomic<bool> silent_{false};
};

}  // namespace eng::sdl
