#pragma once

#include <SDL_mixer.h>

#include <future>
#include <optional>
#include <string>

namespace eng::sdl {

// Decodes the largest clip of a sound folder (the music loop) on a thread of
// its own from the moment the audio device opens, while the window and its
// GPU context open: SDL_mixer decodes a whole Ogg Vorbis clip as it loads it,
// and the menu's music would otherwise be decoded on the main thread in the
// first frame. Only that one clip: the mixer holds its audio lock for the
// whole of a decode, which is harmless while nothing plays yet, and would
// stall the sound (and the main thread's mixer calls) once something does.
// In the browser (no threads there) the clip is decoded after the first
// frame instead: the page shows the menu that much sooner, and the music
// begins a frame later (MixerAudio loops silence on its voice until then).
class ClipLoader {
public:
    enum class When {
        aside,            // on a thread of its own, from the moment the device opens
        afterFirstFrame,  // by MixerAudio, on the main thread, once the first frame is on screen
    };
#ifdef __EMSCRIPTEN__
    static constexpr When kHere = When::afterFirstFrame;
#else
    static constexpr When kHere = When::aside;
#endif

    struct Loaded {
        Mix_Chunk* chunk = nullptr;  // nullptr: it could not be decoded
        std::string file;
        std::string error;  // the mixer's message when it could not
    };

    // Finds the folder's largest clip (soundDir/<clip>.ogg, else .wav) and,
    // aside, starts decoding it. Call after the mixer is open.
    ClipLoader(const std::string& soundDir, When when);
    // Waits for the decode and frees the chunk if it was never taken.
    ~ClipLoader();
    ClipLoader(const ClipLoader&) = delete;
    ClipLoader& operator=(const ClipLoader&) = delete;

    // Waits until the decode ahead is over: call before any other load, which
    // must not run beside it.
    void finish();
    // The clip's chunk if it is the one decoded ahead and not taken yet (the
    // caller owns it from then on); nothing otherwise.
    std::optional<Loaded> take(const std::string& clip);
    // The clip is the one to decode after the first frame.
    bool later(const std::string& clip) const { return later_ && clip == clip_; }

private:
    std::string clip_;
    bool later_ = false;
    std::optional<Loaded> loaded_;
    std::future<Loaded> decoding_;
};

}  // namespace eng::sdl
