/*
 * Scales a channel's samples by a gain that moves a fixed step per frame. arm() sets the state and
 * registers apply(), which the mixer calls with each buffer; apply() picks the sample type and
 * ramp() does the scaling.
 */
#include "engine/platform/sdl/ChannelFade.h"

#include <algorithm>
#include <cstdint>

namespace eng::sdl {

bool OutputFormat::supported() const {
    // Positive counts keep the divisions in arm(), fall() and apply() valid, and the formats match
    // the cases in apply().
    return rampFrames > 0 && channels > 0 &&
           (format == AUDIO_S16SYS || format == AUDIO_F32SYS || format == AUDIO_S32SYS);
}

void ChannelFade::arm(int channel, const OutputFormat& out, bool rise) {
    // Only the address is kept, so the format must outlive the effect's use.
    out_ = &out;
    silent_.store(false);
    gain_.store(rise ? 0.0f : 1.0f);
    step_.store(rise ? 1.0f / static_cast<float>(out.rampFrames) : 0.0f);
    Mix_UnregisterEffect(channel, &ChannelFade::apply);  // none is left from a sound that ended; be sure
    Mix_RegisterEffect(channel, &ChannelFade::apply, nullptr, this);
}

void ChannelFade::fall() {
    if (out_) step_.store(-1.0f / static_cast<float>(out_->rampFrames));
}

template <class Sample>
void ChannelFade::ramp(Sample* samples, int frames) {
    float gain = gain_.load();
    float step = step_.load();
    const int channels = out_->channels;
    for (int f = 0; f < frames; ++f) {
        // With rampFrames 4, a rise gives 0.25, 0.5, 0.75, 1. A fall begun at 0.5 takes two
        // frames.
        gain = std::clamp(gain + step, 0.0f, 1.0f);
        for (int c = 0; c < channels; ++c) {
            Sample& s = samples[f * channels + c];
            s = static_cast<Sample>(static_cast<float>(s) * gain);
        }
    }
    gain_.store(gain);
    if (step > 0 && gain >= 1)
        step_.compare_exchange_strong(step, 0.0f);  // risen: steady, unless told to fall meanwhile
    // The step stays negative, so later buffers remain silent until the channel is halted or armed
    // again.
    if (step < 0 && gain <= 0) silent_.store(true);
}

void ChannelFade::apply(int /*channel*/, void* stream, int bytes, void* self) {
    auto& fade = *static_cast<ChannelFade*>(self);
    if (!fade.out_ || (fade.step_.load() == 0 && fade.gain_.load() >= 1)) return;  // steady: untouched
    const OutputFormat& out = *fade.out_;
    switch (out.format) {
        // Bytes become frames: 1024 bytes of 16-bit stereo are 256 frames.
        case AUDIO_S16SYS: fade.ramp(static_cast<int16_t*>(stream), bytes / (2 * out.channels)); break;
        case AUDIO_S32SYS: fade.ramp(static_cast<int32_t*>(stream), bytes / (4 * out.channels)); break;
        case AUDIO_F32SYS: fade.ramp(static_cast<float*>(stream), bytes / (4 * out.channels)); break;
        default: break;
    }
}

}  // namespace eng::sdl
