#include "engine/platform/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng::sdl {

namespace {

constexpr int kFirstVoices = 24;
constexpr int kFirstPool = 8;  // 32 channels to start with
constexpr int kMostPool = 128;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A clip is a name below the sound folder ("click", "praise/great"): never a
// path out of it.
bool plainClipName(const std::string& clip) {
    if (clip.empty() || clip.front() == '/' || clip.find("..") != std::string::npos) return false;
    return std::all_of(clip.begin(), clip.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/' || c == ' ';
    });
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string soundDir, Report report, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio: cannot start SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("audio: cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto audio = std::unique_ptr<MixerAudio>(new MixerAudio(std::move(soundDir), std::move(report)));
    audio->grow(kFirstVoices, kFirstPool);
    return audio;
}

MixerAudio::MixerAudio(std::string soundDir, Report report)
    : soundDir_(std::move(soundDir)), report_(std::move(report)) {}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::grow(int reserved, int pool) {
    reserved_ = reserved;
    pool_ = pool;
    Mix_AllocateChannels(reserved_ + pool_);
    Mix_ReserveChannels(reserved_);
    oneShotOwner_.resize(static_cast<size_t>(reserved_) + static_cast<size_t>(pool_), -1);
}

bool MixerAudio::validVoice(int v) const {
    return v >= 0 && static_cast<size_t>(v) < voices_.size() && voices_[static_cast<size_t>(v)].open;
}

int MixerAudio::openVoice() {
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.open; });
    int v = static_cast<int>(it - voices_.begin());
    if (it == voices_.end()) voices_.emplace_back();
    voices_[static_cast<size_t>(v)].open = true;
    if (v >= reserved_) grow(reserved_ * 2, pool_);
    return v;
}

void MixerAudio::stop(int v) {
    if (!validVoice(v)) return;
    Mix_HaltChannel(v);
    voices_[static_cast<size_t>(v)].chunk = nullptr;
    // A source's one-shots end with it.
    for (size_t ch = 0; ch < oneShotOwner_.size(); ++ch)
        if (oneShotOwner_[ch] == v) {
            if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
            oneShotOwner_[ch] = -1;
        }
}

void MixerAudio::closeVoice(int v) {
    if (!validVoice(v)) return;
    stop(v);
    voices_[static_cast<size_t>(v)] = {};
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (!plainClipName(clip)) {
        report_("audio: clip \"" + clip + "\" is not a plain name below the sound folder; it stays silent");
    } else if (soundDir_.empty()) {
        report_("audio: clip \"" + clip + "\": no sound folder was given; it stays silent");
    } else {
        std::string file = soundDir_ + "/" + clip + ".wav";
        c = Mix_LoadWAV(file.c_str());
        if (!c) report_("audio: cannot load clip \"" + clip + "\" from \"" + file + "\": " + Mix_GetError());
    }
    chunks_.emplace(clip, c);
    return c;
}

void MixerAudio::play(int v, const std::string& clip, float volume, bool loop) {
    if (!validVoice(v)) return;
    Voice& voice = voices_[static_cast<size_t>(v)];
    Mix_Chunk* c = clip.empty() ? nullptr : chunk(clip);
    if (!c) {
        if (Mix_Playing(v)) Mix_HaltChannel(v);
        voice.chunk = nullptr;
        return;
    }
    Mix_Volume(v, mixVolume(volume));
    oneShotOwner_[static_cast<size_t>(v)] = -1;
    // Playing on the voice's own channel halts what it played: a restart.
    if (Mix_PlayChannel(v, c, loop ? -1 : 0) < 0) {
        report_("audio: cannot play clip \"" + clip + "\": " + Mix_GetError());
        voice.chunk = nullptr;
        return;
    }
    voice.chunk = c;
}

bool MixerAudio::isPlaying(int v) const {
    if (!validVoice(v)) return false;
    Mix_Chunk* c = voices_[static_cast<size_t>(v)].chunk;
    return c && Mix_Playing(v) && Mix_GetChunk(v) == c;
}

int MixerAudio::freePoolChannel() {
    for (int ch = reserved_; ch < reserved_ + pool_; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

void MixerAudio::playOneShot(int v, const std::string& clip, float volume) {
    if (!validVoice(v)) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    int ch = freePoolChannel();
    if (ch < 0 && pool_ < kMostPool) {
        grow(reserved_, pool_ + 8);
        ch = freePoolChannel();
    }
    if (ch < 0) return;  // over a hundred sounds at once: this one is not heard
    Mix_Volume(ch, mixVolume(volume));
    if (Mix_PlayChannel(ch, c, 0) >= 0) oneShotOwner_[static_cast<size_t>(ch)] = v;
}

}  // namespace eng::sdl
