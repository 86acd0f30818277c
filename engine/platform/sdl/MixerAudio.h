#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/sdl/ChannelFade.h"
#include "engine/platform/sdl/ClipLoader.h"
#include "engine/platform/sdl/Report.h"

namespace eng::sdl {

// The audio device on SDL2_mixer. Every voice (audio source) owns one mixer
// channel, reserved so that one-shots never take it; one-shots play on the
// free channels above. Clips are files soundDir/<clip>.ogg (Ogg Vorbis), else
// soundDir/<clip>.wav, decoded once: the largest on a thread of its own from
// the moment the device opens, or (in the browser) after the first frame
// (ClipLoader), the others when first played. A clip that cannot be loaded is
// reported once and stays silent.
//
// Looped in the first frame, a clip that waits for the first frame to pass
// loops a silent stand-in on its voice, which counts as playing from the call
// on; in the next frame it is decoded and starts on that voice as any loop
// starts. Played in any other way before then, it is decoded at once.
//
// No sound starts or stops mid-waveform: a loop starts with a short fade in
// (its first sample is anywhere in its wave), and a stop fades the sound out
// over the same few milliseconds before its channel is halted, at the next
// advance() after the fade has reached silence. A voice told to play while
// its channel still sounds (a restart, or a play right after a stop) starts
// once that fade-out is over; it counts as playing from the call on.
//
// A clip started twice in one frame (between two advance() calls) is heard
// once: a second play of it on the voice that started it, or a one-shot of
// it, is not started again, and a play of it on another voice follows the
// first (that voice counts as playing while the first plays it). Every call
// still reaches the device, so the game and its trace see both plays; only
// what is heard is one clip, not two copies stacked a few milliseconds apart.
class MixerAudio : public AudioDevice {
public:
    // Opens the default audio output (starting SDL's audio subsystem).
    static std::unique_ptr<MixerAudio> open(std::string soundDir, Report report, std::string& error,
                                            ClipLoader::When largestClip = ClipLoader::kHere);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int openVoice() override;
    void closeVoice(int voice) override;
    void play(int voice, const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void playOneShot(int voice, const std::string& clip, float volume) override;
    void advance(double realDt) override;
    void setPaused(bool paused) override;
    void setMuted(bool muted) override;

    int channels() const { return reserved_ + pool_; }
    // For a process that is about to end: every channel falls silent at once
    // and the device stays open, so that neither this object's end nor the
    // exit waits for the audio thread (it plays silence until the process is gone).
    void leaveOpenAtExit();

private:
    struct Voice {
        bool open = false;
        Mix_Chunk* chunk = nullptr;  // what its channel was last told to play
        struct Start {
            Mix_Chunk* chunk = nullptr;
            float volume = 1;
            bool loop = false;
        } pending;         // waits for the channel's fade-out
        int follows = -1;  // the voice whose start of the same clip in the same frame it shares
    };
    // What a channel's fade is doing, as the main thread sees it.
    struct Channel {
        std::unique_ptr<ChannelFade> fade = std::make_unique<ChannelFade>();
        double fallingFor = -1;  // seconds since its fade-out began; -1 when not falling
    };

    MixerAudio(std::string soundDir, Report report);
    // The clip's chunk, loaded when first asked for; looped, the stand-in of
    // a clip that waits for the first frame to pass.
    Mix_Chunk* chunk(const std::string& clip, bool loop = false);
    Mix_Chunk* standIn(const std::string& clip);
    void decodeLate();
    void grow(int reserved, int pool);
    int freePoolChannel();
    bool validVoice(int voice) const;
    bool start(int channel, Mix_Chunk* chunk, float volume, bool loop);
    void fadeOut(int channel);
    bool sounding(int channel) const;
    // The voice that started `chunk` in this frame and still plays it, or -1.
    int starterThisFrame(Mix_Chunk* chunk) const;

    std::string soundDir_;
    Report report_;
    int reserved_ = 0, pool_ = 0;
    std::vector<Voice> voices_;      // voice i plays on channel i
    std::vector<int> oneShotOwner_;  // by channel: the voice whose one-shot it plays, -1 none
    std::vector<Channel> channels_;  // by channel
    OutputFormat out_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not be loaded
    // The clips started since the last advance() and the voice that started
    // each (-1 for a one-shot): what has been heard this frame.
    std::unordered_map<Mix_Chunk*, int> startedThisFrame_;
    std::unique_ptr<ClipLoader> loader_;  // ends before the chunks are freed
    int advances_ = 0;                    // frames advanced
    // The clip decoded after the first frame while its silent stand-in loops.
    struct Late {
        std::string clip;
        Mix_Chunk* standIn = nullptr;
    } late_;
    bool leftOpen_ = false;
};

}  // namespace eng::sdl
