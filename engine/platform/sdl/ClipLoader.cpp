/*
 * Finds the largest .ogg file below the sound folder and, unless told to wait for the first frame,
 * decodes it on another thread. Both take and the destructor go through finish, which waits for
 * that thread, so neither sees a half-made result.
 */
#include "engine/platform/sdl/ClipLoader.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace eng::sdl {

namespace fs = std::filesystem;

namespace {

// The largest clip file below the folder: its name and its file, or nothing.
std::optional<std::pair<std::string, std::string>> largestClip(const std::string& soundDir) {
    std::optional<std::pair<std::string, std::string>> largest;
    std::uintmax_t most = 0;
    std::error_code ec;
    // The error_code forms do not throw for a missing or unreadable folder; the loop just ends.
    for (fs::recursive_directory_iterator it(soundDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        const fs::path& path = it->path();
        // The Ogg Vorbis the build makes; a WAV someone drops in loads when it plays.
        if (path.extension() != ".ogg" || !it->is_regular_file(fileEc)) continue;
        const std::uintmax_t size = it->file_size(fileEc);
        // Empty files never win, and of equal sizes the first one found stays.
        if (fileEc || size <= most) continue;
        most = size;
        fs::path clip = path.lexically_relative(soundDir);
        // The name is relative and without extension: "sfx/hit.ogg" below the folder becomes
        // "sfx/hit".
        largest.emplace(clip.replace_extension().generic_string(), path.string());
    }
    return largest;
}

}  // namespace

ClipLoader::ClipLoader(const std::string& soundDir, When when) {
    if (soundDir.empty()) return;
    auto largest = largestClip(soundDir);
    if (!largest) return;
    clip_ = largest->first;
    later_ = when == When::afterFirstFrame;
#ifndef __EMSCRIPTEN__
    if (later_) return;
    decoding_ = std::async(std::launch::async, [file = largest->second] {
        Loaded loaded{nullptr, file, {}};
        // SDL keeps its error text per thread, so it has to be read here, not after the wait.
        if (loaded.chunk = Mix_LoadWAV(file.c_str()); !loaded.chunk) loaded.error = Mix_GetError();
        return loaded;
    });
#endif
}

ClipLoader::~ClipLoader() {
    finish();
    if (loaded_ && loaded_->chunk) Mix_FreeChunk(loaded_->chunk);
}

void ClipLoader::finish() {
    if (decoding_.valid()) loaded_ = decoding_.get();
}

std::optional<ClipLoader::Loaded> ClipLoader::take(const std::string& clip) {
    // Waits even when another clip is asked for.
    finish();
    if (!loaded_ || clip != clip_) return std::nullopt;
    // Handed over once: the caller now owns the chunk, and the destructor finds nothing to free. A
    // failed decode comes out too, with a null chunk and its error.
    return std::exchange(loaded_, std::nullopt);
}

}  // namespace eng::sdl
