/*
 * Plays the part of a sound device by bookkeeping alone: calls are logged, and advance runs down
 * the time left on playing voices. A voice number is an index into voices_, so slots are not
 * removed, only marked closed and handed out again.
 */
#include "engine/platform/headless/RecordingAudio.h"

#include <algorithm>

namespace eng {

int RecordingAudio::openVoice() {
    // The lowest closed slot comes first: with 0, 1 and 2 open, closing 1 makes 1 the next number
    // given.
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.open; });
    if (free == voices_.end()) free = voices_.insert(voices_.end(), Voice{});
    *free = Voice{true};
    return static_cast<int>(free - voices_.begin());
}

size_t RecordingAudio::openVoices() const {
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.open; }));
}

void RecordingAudio::record(Call c) {
    ++callCount_;
    // The total goes on counting: after 1025 calls the log holds the 2nd to the 1025th.
    if (calls_.size() == kKeptCalls) calls_.pop_front();
    calls_.push_back(std::move(c));
}

void RecordingAudio::closeVoice(int v) {
    if (v < 0 || static_cast<size_t>(v) >= voices_.size() || !voices_[static_cast<size_t>(v)].open) return;
    voices_[static_cast<size_t>(v)] = {};
}

double RecordingAudio::lengthOf(const std::string& clip) const {
    auto it = lengths_.find(clip);
    return it == lengths_.end() ? 1.0 : it->second;
}

void RecordingAudio::play(int v, const std::string& clip, float volume, bool loop) {
    // Logged before the range check, so a call on a voice that does not exist still shows in the
    // log.
    record({"play", v, clip, volume, loop});
    if (v < 0 || static_cast<size_t>(v) >= voices_.size()) return;
    auto& voice = voices_[static_cast<size_t>(v)];
    voice.playing = !clip.empty();
    voice.loop = loop;
    voice.left = lengthOf(clip);
}

void RecordingAudio::stop(int v) {
    record({"stop", v, "", 0, false});
    if (v >= 0 && static_cast<size_t>(v) < voices_.size()) voices_[static_cast<size_t>(v)].playing = false;
}

bool RecordingAudio::isPlaying(int v) const {
    return v >= 0 && static_cast<size_t>(v) < voices_.size() && voices_[static_cast<size_t>(v)].playing;
}

// Touches no voice, so isPlaying and audible do not notice one-shots.
void RecordingAudio::playOneShot(int v, const std::string& clip, float volume) {
    record({"oneshot", v, clip, volume, false});
}

bool RecordingAudio::audible() const {
    return !paused_ && !muted_ && std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; });
}

// A paused clip holds where it is.
void RecordingAudio::advance(double dt) {
    if (paused_) return;
    for (auto& v : voices_) {
        // A looping voice has no end of its own; it plays until stopped, closed or given another
        // clip. Muting, unlike pausing, does not hold the time.
        if (!v.playing || v.loop) continue;
        v.left -= dt;
        if (v.left <= 0) v.playing = false;
    }
}

}  // namespace eng
