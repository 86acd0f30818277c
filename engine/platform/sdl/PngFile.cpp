/*
 * Encodes a surface as PNG through a write-only SDL stream whose bytes land in a string, then
 * writes that string to disk in one go. A failed encoding returns before the target is opened, so
 * a file already there keeps its content.
 */
#include "engine/platform/sdl/PngFile.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace eng::sdl {

namespace {

std::string& of(SDL_RWops* ctx) { return *static_cast<std::string*>(ctx->hidden.unknown.data1); }

// An SDL stream that appends what is written to a string.
SDL_RWops* memorySink(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Holds a pointer, not a copy: `bytes` must outlive the stream.
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(of(ctx).size()); };
    // The encoder writes front to back; asking where it is, is all it may do.
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        // Writes only append, so the position and the size are the same number.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return static_cast<Sint64>(of(ctx).size());
        return SDL_SetError("a PNG being encoded cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        of(ctx).append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string bytes;
    SDL_RWops* sink = memorySink(bytes);
    // The final 1 has SDL_image close the sink, which frees the stream but leaves the string.
    if (!sink || IMG_SavePNG_RW(surface, sink, 1) != 0 || bytes.empty()) {
        error = std::string("cannot encode the PNG: ") + IMG_GetError();
        return false;
    }
    // Cleared so that the message below cannot quote an older failure.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered; a failure there shows in the test that follows.
    if (out) out.close();
    if (!out) {
        error = std::string("cannot write the PNG") + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace eng::sdl
