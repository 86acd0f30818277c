#pragma once

#include <SDL.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng::sdl {

// Rasterised art kept on disk between runs, so that a start draws its first
// frame from pixels already made instead of rasterising every SVG again. An
// entry (RasterEntry.h) is keyed by the content of the file it was made from
// (a hash and the length of its bytes) and by the size it was made for: an
// edited file or another window size finds nothing and is rasterised anew.
// The same entries, made at build time for the common window sizes, ship with
// the game in a folder read as a store that keeps nothing (readOnly).
//
// The store is a cache, and nothing in it is trusted: an entry that is not a
// regular file, is a link, is cut short or too long, was made for another
// size or whose pixels fail their checksum is removed and rasterised again. A
// link in the folder is never followed: nothing outside it is read, written,
// created or has its time changed. Every write goes to a file of its own in
// the folder and is renamed into place, so no run reads half an entry. The
// folder holds at most maxBytes, checked after every write: past it, the
// entries used longest ago go until it holds an eighth less; a `.part` left by
// a run that was killed while writing counts, and goes once it is a minute old.
//
// A folder that cannot be made or written only means rasterising as before.
// A read-only store reads entries and writes, removes and touches nothing:
// an unsound entry in it is only not taken.
class RasterStore {
public:
    static constexpr std::uintmax_t kMaxBytes = 128u << 20;

    // An empty folder keeps nothing.
    explicit RasterStore(std::filesystem::path dir, std::uintmax_t maxBytes = kMaxBytes, bool readOnly = false);
    ~RasterStore();
    RasterStore(const RasterStore&) = delete;
    RasterStore& operator=(const RasterStore&) = delete;

    bool enabled() const { return !dir_.empty(); }
    static std::string keyOf(const std::vector<char>& bytes);

    // The ARGB8888 surface that was made when this size was asked for, or
    // nullptr; an entry found unsound is removed.
    SDL_Surface* load(const std::string& key, int askedWidth, int askedHeight);
    // Keeps an ARGB8888 surface made when that size was asked for; one whose
    // size does not fit it (RasterEntry.h) is not kept.
    void save(const std::string& key, int askedWidth, int askedHeight, const SDL_Surface* argb);
    // Brings the folder within maxBytes, dropping what was used longest ago.
    void trim();

private:
    struct Found {
        std::string name;
        timespec used{};
        std::uintmax_t bytes = 0;
    };
    int folder(bool make);
    std::uintmax_t survey(std::vector<Found>* entries);
    void discard(const std::string& name);

    std::filesystem::path dir_;
    std::uintmax_t maxBytes_;
    bool readOnly_ = false;
    int fd_ = -1;                         // the folder, opened once found
    std::optional<std::uintmax_t> held_;  // what the folder holds, as far as this run knows
    unsigned writes_ = 0;
};

}  // namespace eng::sdl
