#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/sdl/Report.h"

namespace eng::sdl {

// The audio device on SDL2_mixer. Every voice (audio source) owns one mixer
// channel, reserved so that one-shots never take it; one-shots play on the
// free channels above. Clips are WAV files soundDir/<clip>.wav, loaded once.
// A clip that cannot be loaded is reported once and stays silent.
class MixerAudio : public AudioDevice {
public:
    // Opens the default audio output (starting SDL's audio subsystem).
    static std::unique_ptr<MixerAudio> open(std::string soundDir, Report report, std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int openVoice() override;
    void closeVoice(int voice) override;
    void play(int voice, const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void playOneShot(int voice, const std::string& clip, float volume) override;

    int channels() const { return reserved_ + pool_; }

private:
    struct Voice {
        bool open = false;
        Mix_Chunk* chunk = nullptr;  // what its channel was last told to play
    };

    MixerAudio(std::string soundDir, Report report);
    Mix_Chunk* chunk(const std::string& clip);
    void grow(int reserved, int pool);
    int freePoolChannel();
    bool validVoice(int voice) const;

    std::string soundDir_;
    Report report_;
    int reserved_ = 0, pool_ = 0;
    std::vector<Voice> voices_;                           // voice i plays on channel i
    std::vector<int> oneShotOwner_;                       // by channel: the voice whose one-shot it plays, -1 none
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not be loaded
};

}  // namespace eng::sdl
