/*
 * Keeps decoded pixels as files in one folder, named by content key and asked size, beside empty
 * marker files for sources known to decode. A caller derives the key with keyOf, tries load, and
 * after a miss passes its own surface to save. The name carries the size asked for while the
 * header carries the surface's real size, so the two may differ. File times link load and trim: a
 * hit renews the time, and trim deletes the oldest first. Errors from the file system end as a
 * miss or as nothing kept.
 */
#include "engine/platform/sdl/RasterStore.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace eng::sdl {

namespace {

// An entry: this tag, the width and the height (32-bit, little end first),
// then the rows of ARGB8888 pixels without padding.
constexpr std::array<char, 4> kTag = {'H', 'B', 'R', '1'};
constexpr size_t kHeader = 12;
// Bounds what a damaged header can make load allocate: 16384 x 16384 pixels of 4 bytes are 1 GiB.
constexpr uint32_t kLargest = 16384;

// Shifts rather than copying memory, so the file is the same on any byte order: 258 is stored as
// 2, 1, 0, 0.
void putU32(char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

uint32_t getU32(const char* at) {
    uint32_t v = 0;
    // Through unsigned char first: where char is signed, a byte of 0x80 or more would otherwise
    // spread ones over the higher bits.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    return v;
}

}  // namespace

RasterStore::RasterStore(std::filesystem::path dir) : dir_(std::move(dir)) {}

// FNV-1a over the bytes, with their count: two files that differ anywhere
// get other keys.
std::string RasterStore::keyOf(const std::vector<char>& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    // Needs at most 34 characters: 16 hash digits, the dash, up to 16 digits of a 64-bit length
    // and the end. No bytes at all give "cbf29ce484222325-0".
    char key[40];
    std::snprintf(key, sizeof key, "%016llx-%zx", static_cast<unsigned long long>(h), bytes.size());
    return key;
}

std::filesystem::path RasterStore::rasterPath(const std::string& key, int width, int height) const {
    return dir_ / (key + "-" + std::to_string(width) + "x" + std::to_string(height) + ".argb");
}

bool RasterStore::knownGood(const std::string& key) const {
    std::error_code ec;
    return enabled() && std::filesystem::exists(dir_ / (key + ".good"), ec);
}

void RasterStore::markGood(const std::string& key) {
    if (!enabled()) return;
    std::error_code ec;
    // create_directories returns false for a folder that already exists, hence the second test. A
    // failure leaves made_ false, so the next call tries again.
    if (!made_) made_ = std::filesystem::create_directories(dir_, ec) || std::filesystem::is_directory(dir_, ec);
    // Creating the file is enough, since knownGood asks only whether it exists.
    if (made_) std::ofstream(dir_ / (key + ".good"), std::ios::binary | std::ios::trunc);
}

SDL_Surface* RasterStore::load(const std::string& key, int askedWidth, int askedHeight) const {
    if (!enabled()) return nullptr;
    std::filesystem::path path = rasterPath(key, askedWidth, askedHeight);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::array<char, kHeader> header{};
    if (!in.read(header.data(), header.size()) || !std::equal(kTag.begin(), kTag.end(), header.begin())) return nullptr;
    uint32_t w = getU32(header.data() + 4), h = getU32(header.data() + 8);
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return nullptr;
    // Only an entry of exactly the size its header gives is read at all.
    std::error_code ec;
    // A 2 x 3 entry must be 12 + 2 * 3 * 4 = 36 bytes long. This comes before the surface is
    // allocated.
    if (std::filesystem::file_size(path, ec) != kHeader + std::uintmax_t{w} * h * 4 || ec) return nullptr;
    int width = static_cast<int>(w), height = static_cast<int>(h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const auto row = static_cast<std::streamsize>(width) * 4;
    bool whole = true;
    // Row by row, because the surface's pitch may exceed the packed row in the file.
    for (int y = 0; y < height && whole; ++y)
        whole = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, row));
    if (!whole || in.peek() != std::char_traits<char>::eof()) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The time of its last use, for trim().
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    return s;
}

void RasterStore::save(const std::string& key, int askedWidth, int askedHeight, const SDL_Surface* argb) {
    if (!enabled() || !argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    std::error_code ec;
    if (!made_) made_ = std::filesystem::create_directories(dir_, ec) || std::filesystem::is_directory(dir_, ec);
    if (!made_) return;
    // Written aside and renamed into place: another run never reads half an entry.
    std::filesystem::path path = rasterPath(key, askedWidth, askedHeight);
    std::filesystem::path part = path;
    // The suffix keeps writers from sharing a part file, and its extension is no longer ".argb",
    // so trim passes it over.
    part += ".part" + std::to_string(SDL_GetPerformanceCounter());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        std::array<char, kHeader> header{};
        std::copy(kTag.begin(), kTag.end(), header.begin());
        putU32(header.data() + 4, static_cast<uint32_t>(argb->w));
        putU32(header.data() + 8, static_cast<uint32_t>(argb->h));
        out.write(header.data(), header.size());
        const auto row = static_cast<std::streamsize>(argb->w) * 4;
        for (int y = 0; y < argb->h && out; ++y)
            out.write(static_cast<const char*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch, row);
        if (!out) {
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    std::filesystem::rename(part, path, ec);
    if (ec) std::filesystem::remove(part, ec);
}

void RasterStore::trim(std::uintmax_t maxBytes) const {
    if (!enabled()) return;
    struct File {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        std::uintmax_t size;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec, which leaves the list empty and the total at 0.
    for (auto it = std::filesystem::directory_iterator(dir_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() != ".argb" || !it->is_regular_file(ec)) continue;
        File f{it->path(), it->last_write_time(ec), it->file_size(ec)};
        if (ec) continue;
        total += f.size;
        files.push_back(std::move(f));
    }
    if (total <= maxBytes) return;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.used < b.used; });
    for (const File& f : files) {
        if (total <= maxBytes) break;
        // A file that cannot be removed stays in the total, so the next oldest is tried. With
        // sizes 40, 30 and 50, oldest first, and a limit of 60, the total goes from 120 to 80 to
        // 50 and the newest stays.
        if (std::filesystem::remove(f.path, ec)) total -= f.size;
    }
}

}  // namespace eng::sdl
