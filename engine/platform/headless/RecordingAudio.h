#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

// An audio device that plays nothing and remembers the last kKeptCalls calls
// (and how many there were in all), so that a game left running for days in
// a window without a sound device holds no growing log. A clip "plays" for its
// length (from setClipLength, else one second) unless it loops.
class RecordingAudio : public AudioDevice {
public:
    struct Call {
        std::string action;  // play, stop, oneshot
        int voice;
        std::string clip;
        float volume;
        bool loop;
    };

    int openVoice() override;
    void closeVoice(int voice) override;
    void play(int voice, const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void playOneShot(int voice, const std::string& clip, float volume) override;
    void advance(double realDt) override;
    void setPaused(bool paused) override { paused_ = paused; }
    void setMuted(bool muted) override { muted_ = muted; }

    static constexpr size_t kKeptCalls = 1024;

    void setClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
    // The last calls, oldest first.
    const std::deque<Call>& calls() const { return calls_; }
    // Every call since the device was made.
    size_t callCount() const { return callCount_; }
    // Voices open now.
    size_t openVoices() const;
    bool paused() const { return paused_; }
    bool muted() const { return muted_; }
    // Whether a listener would hear something now: a voice plays, and the
    // device is neither paused nor muted.
    bool audible() const;

private:
    struct Voice {
        bool open = false;
        bool playing = false;
        bool loop = false;
        double left = 0;
    };
    double lengthOf(const std::string& clip) const;
    void record(Call c);
    std::vector<Voice> voices_;  // a closed voice's slot is used again
    std::unordered_map<std::string, double> lengths_;
    std::deque<Call> calls_;
    size_t callCount_ = 0;
    bool paused_ = false, muted_ = false;
};

}  // namespace eng
