#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace eng {

// An audio device that plays nothing and remembers everything. A clip
// "plays" for its length (from setClipLength, else one second) unless it loops.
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

    void setClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }
    const std::vector<Call>& calls() const { return calls_; }

private:
    struct Voice {
        bool open = false;
        bool playing = false;
        bool loop = false;
        double left = 0;
    };
    double lengthOf(const std::string& clip) const;
    std::vector<Voice> voices_;
    std::unordered_map<std::string, double> lengths_;
    std::vector<Call> calls_;
};

}  // namespace eng
