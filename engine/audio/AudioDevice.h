#pragma once

#include <string>

namespace eng {

// Where sound goes: SDL2_mixer in the game, a recorder in tests. A voice is
// one audio source; playing on a voice that plays restarts it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int openVoice() = 0;
    virtual void closeVoice(int voice) = 0;
    virtual void play(int voice, const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual bool isPlaying(int voice) const = 0;
    // Plays a clip once over whatever the voice plays.
    virtual void playOneShot(int voice, const std::string& clip, float volume) = 0;
    // Called once a frame with the frame's real time step (seconds).
    virtual void advance(double /*realDt*/) {}

    // The platform's, never the game's (the world calls neither). Paused,
    // every sound holds where it is, silent, and goes on from there when
    // resumed; muted, the sounds play on unheard. isPlaying() stays as it was.
    virtual void setPaused(bool /*paused*/) {}
    virtual void setMuted(bool /*muted*/) {}
};

}  // namespace eng
