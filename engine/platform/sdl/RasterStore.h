#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng::sdl {

// Rasterised art kept on disk between runs, so that a start draws its first
// frame from pixels already made instead of rasterising every SVG again. An
// entry is keyed by the content of the file it was made from (a hash and the
// length of its bytes) and by its size in pixels: an edited file or another
// window size finds nothing and is rasterised anew. A file that was once read
// and decoded is marked good, so that the next start need not decode it to
// check it.
//
// The store is a cache: a folder that cannot be written, or an entry that is
// missing, short or of another size, only means rasterising as before; what is
// read back is what was kept under that key and size.
class RasterStore {
public:
    // An empty folder keeps nothing.
    explicit RasterStore(std::filesystem::path dir);

    bool enabled() const { return !dir_.empty(); }
    static std::string keyOf(const std::vector<char>& bytes);

    bool knownGood(const std::string& key) const;
    void markGood(const std::string& key);
    // The ARGB8888 surface that was made when this size was asked for, or nullptr.
    SDL_Surface* load(const std::string& key, int askedWidth, int askedHeight) const;
    // Keeps an ARGB8888 surface made when that size was asked for; anything else is not kept.
    void save(const std::string& key, int askedWidth, int askedHeight, const SDL_Surface* argb);
    // Removes the entries used longest ago until the folder holds at most maxBytes.
    void trim(std::uintmax_t maxBytes) const;

private:
    std::filesystem::path rasterPath(const std::string& key, int width, int height) const;

    std::filesystem::path dir_;
    bool made_ = false;  // the folder exists
};

}  // namespace eng::sdl
