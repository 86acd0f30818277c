#include "engine/platform/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

namespace eng::sdl {

namespace {

constexpr int kFirstVoices = 24;
constexpr int kFirstPool = 8;  // 32 channels to start with
constexpr int kMostPool = 128;
constexpr double kFadeSeconds = 0.005;  // a loop's fade in, any stop's fade out
// A fade-out that the audio thread never finishes (a stalled device) ends
// with a plain halt after this long.
constexpr double kLongestFade = 0.25;

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A clip is a name below the sound folder ("click", "praise/great"): never a
// path out of it.
bool plainClipName(const std::string& clip) {
    if (clip.empty() || clip.front() == '/' || clip.find("..") != std::string::npos) return false;
    return std::all_of(clip.begin(), clip.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '/' || c == ' ';
    });
}

// The clip's file: the Ogg Vorbis the build makes, else a WAV (content that
// someone drops in by hand); empty when neither is there. Mix_LoadWAV reads both.
std::string clipFile(const std::string& base) {
    for (const char* extension : {".ogg", ".wav"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(base + extension, ec)) return base + extension;
    }
    return {};
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string soundDir, Report report, std::string& error,
                                             ClipLoader::When largestClip) {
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
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        audio->out_ = {format, channels, std::max(1, static_cast<int>(std::lround(frequency * kFadeSeconds)))};
    }
    if (!audio->out_.supported())
        audio->report_("audio: the device's sample format " + std::to_string(format) +
                       " cannot be faded; sounds start and stop without fades");
    audio->grow(kFirstVoices, kFirstPool);
    audio->loader_ = std::make_unique<ClipLoader>(audio->soundDir_, largestClip);
    return audio;
}

MixerAudio::MixerAudio(std::string soundDir, Report report)
    : soundDir_(std::move(soundDir)), report_(std::move(report)) {}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    loader_.reset();
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    if (leftOpen_) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A halted channel plays nothing and has lost its effects (the fades that
// point into this object), so the mixer's thread touches none of it again.
void MixerAudio::leaveOpenAtExit() {
    Mix_HaltChannel(-1);
    for (int ch = 0; ch < channels(); ++ch) Mix_UnregisterAllEffects(ch);
    leftOpen_ = true;
}

void MixerAudio::grow(int reserved, int pool) {
    reserved_ = reserved;
    pool_ = pool;
    Mix_AllocateChannels(reserved_ + pool_);
    Mix_ReserveChannels(reserved_);
    const size_t channels = static_cast<size_t>(reserved_) + static_cast<size_t>(pool_);
    oneShotOwner_.resize(channels, -1);
    channels_.resize(channels);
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
    Voice& voice = voices_[static_cast<size_t>(v)];
    voice.follows = -1;
    voice.pending = {};
    voice.chunk = nullptr;
    fadeOut(v);
    // A source's one-shots end with it.
    for (size_t ch = 0; ch < oneShotOwner_.size(); ++ch)
        if (oneShotOwner_[ch] == v) {
            fadeOut(static_cast<int>(ch));
            oneShotOwner_[ch] = -1;
        }
}

bool MixerAudio::sounding(int ch) const { return Mix_Playing(ch) != 0; }

// The channel's sound fades to silence; advance() halts it once it is silent.
void MixerAudio::fadeOut(int ch) {
    if (!sounding(ch)) return;
    Channel& c = channels_[static_cast<size_t>(ch)];
    if (!out_.supported()) {
        Mix_HaltChannel(ch);
        return;
    }
    if (c.fallingFor < 0) c.fallingFor = 0;
    c.fade->fall();
}

// Starts a sound on a silent channel: a loop from silence, a one-shot at once
// (its own attack starts it).
bool MixerAudio::start(int ch, Mix_Chunk* chunk, float volume, bool loop) {
    Channel& c = channels_[static_cast<size_t>(ch)];
    if (sounding(ch)) Mix_HaltChannel(ch);  // callers make sure it is silent by now
    c.fallingFor = -1;
    if (out_.supported()) c.fade->arm(ch, out_, loop);
    Mix_Volume(ch, mixVolume(volume));
    return Mix_PlayChannel(ch, chunk, loop ? -1 : 0) >= 0;
}

// Halts the channels whose fade-out is over, then starts what waited for them.
// A new frame begins: what starts from now on is heard afresh.
void MixerAudio::advance(double realDt) {
    startedThisFrame_.clear();
    if (++advances_ >= 2 && late_.standIn) decodeLate();  // the first frame is on screen
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        Channel& c = channels_[ch];
        if (c.fallingFor < 0) continue;
        c.fallingFor += realDt;
        if (c.fade->silent() || c.fallingFor >= kLongestFade || !sounding(static_cast<int>(ch))) {
            if (sounding(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
            c.fallingFor = -1;
        }
    }
    for (size_t v = 0; v < voices_.size(); ++v) {
        Voice& voice = voices_[v];
        if (!voice.open || !voice.pending.chunk || channels_[v].fallingFor >= 0) continue;
        Voice::Start go = std::exchange(voice.pending, {});
        voice.chunk = start(static_cast<int>(v), go.chunk, go.volume, go.loop) ? go.chunk : nullptr;
    }
}

// Every channel holds its place: a paused loop or cue plays on from the
// sample it stopped at.
void MixerAudio::setPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void MixerAudio::setMuted(bool muted) { Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME); }

void MixerAudio::closeVoice(int v) {
    if (!validVoice(v)) return;
    stop(v);
    voices_[static_cast<size_t>(v)] = {};
    for (Voice& other : voices_)
        if (other.follows == v) other.follows = -1;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip, bool loop) {
    if (late_.standIn && clip == late_.clip && !loop) decodeLate();
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    if (loop && advances_ == 0 && loader_ && loader_->later(clip)) return standIn(clip);
    Mix_Chunk* c = nullptr;
    if (!plainClipName(clip)) {
        report_("audio: clip \"" + clip + "\" is not a plain name below the sound folder; it stays silent");
    } else if (soundDir_.empty()) {
        report_("audio: clip \"" + clip + "\": no sound folder was given; it stays silent");
    } else {
        const std::string base = soundDir_ + "/" + clip;
        std::optional<ClipLoader::Loaded> early = loader_ ? loader_->take(clip) : std::nullopt;
        const std::string file = early ? early->file : clipFile(base);
        if (early) {
            if (c = early->chunk; !c)
                report_("audio: cannot load clip \"" + clip + "\" from \"" + file + "\": " + early->error);
        } else if (file.empty()) {
            report_("audio: clip \"" + clip + "\": neither \"" + base + ".ogg\" nor \"" + base +
                    ".wav\" exists; it stays silent");
        } else if (c = Mix_LoadWAV(file.c_str()); !c) {
            report_("audio: cannot load clip \"" + clip + "\" from \"" + file + "\": " + Mix_GetError());
        }
    }
    chunks_.emplace(clip, c);
    return c;
}

// A loop of silence: zero bytes are silence in the signed formats (and
// floats) that the mixer opens; any other format decodes the clip at once.
Mix_Chunk* MixerAudio::standIn(const std::string& clip) {
    static Uint8 silence[4096] = {};  // whole frames of any layout
    if (!SDL_AUDIO_ISSIGNED(out_.format)) return chunk(clip);
    Mix_Chunk* c = Mix_QuickLoad_RAW(silence, sizeof silence);
    if (!c) return chunk(clip);
    late_ = {clip, c};
    chunks_.emplace(clip, c);
    return c;
}

// The clip that waited is decoded: the voices that loop its stand-in start
// it (from silence, as a loop starts), or, when it cannot be decoded, fall
// silent as with any clip that cannot be loaded.
void MixerAudio::decodeLate() {
    Mix_Chunk* standIn = std::exchange(late_.standIn, nullptr);
    chunks_.erase(late_.clip);
    Mix_Chunk* decoded = chunk(late_.clip);
    if (auto started = startedThisFrame_.extract(standIn); started && decoded) {
        started.key() = decoded;
        startedThisFrame_.insert(std::move(started));
    }
    for (size_t v = 0; v < voices_.size(); ++v) {
        Voice& voice = voices_[v];
        const int ch = static_cast<int>(v);
        if (voice.pending.chunk == standIn) voice.pending.chunk = decoded;  // nothing waits when it is nullptr
        if (voice.chunk != standIn) continue;
        voice.chunk = decoded;
        if (Mix_GetChunk(ch) != standIn || !sounding(ch) || channels_[v].fallingFor >= 0) continue;
        const float volume = static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME;
        Mix_HaltChannel(ch);
        if (!decoded || !start(ch, decoded, volume, true)) voice.chunk = nullptr;
    }
    for (int ch = 0; ch < channels(); ++ch)
        if (sounding(ch) && Mix_GetChunk(ch) == standIn) Mix_HaltChannel(ch);  // nothing plays it once it is freed
    Mix_FreeChunk(standIn);
}

int MixerAudio::starterThisFrame(Mix_Chunk* c) const {
    auto it = startedThisFrame_.find(c);
    if (it == startedThisFrame_.end() || it->second < 0 || !validVoice(it->second)) return -1;
    const Voice& starter = voices_[static_cast<size_t>(it->second)];
    return starter.chunk == c || starter.pending.chunk == c ? it->second : -1;
}

void MixerAudio::play(int v, const std::string& clip, float volume, bool loop) {
    if (!validVoice(v)) return;
    Voice& voice = voices_[static_cast<size_t>(v)];
    Mix_Chunk* c = clip.empty() ? nullptr : chunk(clip, loop);
    if (const int starter = c ? starterThisFrame(c) : -1; starter == v) {
        return;  // it plays from its start already: a restart now would stack a second copy on it
    } else if (starter >= 0) {
        stop(v);                  // playing on a voice ends what it played ...
        voice.follows = starter;  // ... and the clip is heard once, from the voice that started it
        return;
    }
    voice.follows = -1;
    if (c) startedThisFrame_[c] = v;
    oneShotOwner_[static_cast<size_t>(v)] = -1;
    if (!c) {
        voice.pending = {};
        voice.chunk = nullptr;
        fadeOut(v);
        return;
    }
    // Playing on the voice's own channel ends what it played: a restart,
    // once the old sound has faded out.
    fadeOut(v);
    if (channels_[static_cast<size_t>(v)].fallingFor >= 0) {
        voice.pending = {c, volume, loop};
        voice.chunk = c;
        return;
    }
    if (!start(v, c, volume, loop)) {
        report_("audio: cannot play clip \"" + clip + "\": " + Mix_GetError());
        voice.chunk = nullptr;
        return;
    }
    voice.chunk = c;
}

bool MixerAudio::isPlaying(int v) const {
    if (!validVoice(v)) return false;
    const Voice& voice = voices_[static_cast<size_t>(v)];
    if (voice.follows >= 0) return isPlaying(voice.follows);
    if (voice.pending.chunk) return true;
    return voice.chunk && Mix_Playing(v) && Mix_GetChunk(v) == voice.chunk &&
           channels_[static_cast<size_t>(v)].fallingFor < 0;
}

int MixerAudio::freePoolChannel() {
    for (int ch = reserved_; ch < reserved_ + pool_; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

void MixerAudio::playOneShot(int v, const std::string& clip, float volume) {
    if (!validVoice(v)) return;
    Mix_Chunk* c = chunk(clip);
    if (!c || startedThisFrame_.contains(c)) return;  // heard once this frame already
    startedThisFrame_[c] = -1;
    int ch = freePoolChannel();
    if (ch < 0 && pool_ < kMostPool) {
        grow(reserved_, pool_ + 8);
        ch = freePoolChannel();
    }
    if (ch < 0) return;  // over a hundred sounds at once: this one is not heard
    if (start(ch, c, volume, false)) oneShotOwner_[static_cast<size_t>(ch)] = v;
}

}  // namespace eng::sdl
