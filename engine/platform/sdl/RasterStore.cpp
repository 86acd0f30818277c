#include "engine/platform/sdl/RasterStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/platform/sdl/RasterEntry.h"

namespace eng::sdl {

namespace {

constexpr const char* kEntry = ".raster";
constexpr const char* kPart = ".part";
// Entries of an earlier layout, and the marks of files once decoded to check
// them (the build checks the art now): never read again.
constexpr const char* kFormer[] = {".argb", ".good"};
constexpr time_t kPartLeftAfter = 60;  // seconds: a write takes far less

enum class Kind { Entry, Part, Former, Other };

Kind kindOf(std::string_view name) {
    if (name.find(kPart) != std::string_view::npos) return Kind::Part;
    if (name.ends_with(kEntry)) return Kind::Entry;
    for (const char* former : kFormer)
        if (name.ends_with(former)) return Kind::Former;
    return Kind::Other;
}

std::string entryName(const std::string& key, int width, int height) {
    return key + "-" + std::to_string(width) + "x" + std::to_string(height) + kEntry;
}

bool readAll(int fd, std::vector<std::byte>& bytes) {
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    std::byte more{};
    return ::read(fd, &more, 1) == 0;  // and nothing after it
}

bool writeAll(int fd, const std::vector<std::byte>& bytes) {
    size_t put = 0;
    while (put < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        put += static_cast<size_t>(n);
    }
    return true;
}

bool earlier(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

RasterStore::RasterStore(std::filesystem::path dir, std::uintmax_t maxBytes, bool readOnly)
    : dir_(std::move(dir)), maxBytes_(maxBytes), readOnly_(readOnly) {}

RasterStore::~RasterStore() {
    if (fd_ >= 0) ::close(fd_);
}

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

// Everything in the folder is reached through this descriptor, by name: a
// name is never a path, and the folder itself is no link either.
int RasterStore::folder(bool make) {
    if (fd_ >= 0 || !enabled()) return fd_;
    std::error_code ec;
    if (make && !readOnly_) std::filesystem::create_directories(dir_, ec);
    fd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return fd_;
}

void RasterStore::discard(const std::string& name) {
    if (!readOnly_) ::unlinkat(fd_, name.c_str(), 0);
}

SDL_Surface* RasterStore::load(const std::string& key, int askedWidth, int askedHeight) {
    int dir = folder(false);
    if (dir < 0) return nullptr;
    std::string name = entryName(key, askedWidth, askedHeight);
    // Not blocking: a FIFO in an entry's place must not hold up the start.
    Descriptor fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno != ENOENT) discard(name);  // a link, or something else that cannot be opened
        return nullptr;
    }
    struct stat st {};
    bool plain = ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0;
    // Only a length an entry of this size can have is read at all.
    auto length = static_cast<size_t>(plain ? st.st_size : 0);
    if (!plain || length < raster::kHeaderBytes || length > raster::largestEntry(askedWidth, askedHeight)) {
        discard(name);
        return nullptr;
    }
    std::vector<std::byte> bytes(length);
    raster::Pixels px;
    std::string why;
    if (!readAll(fd.get(), bytes) || !raster::read(bytes, askedWidth, askedHeight, px, why)) {
        discard(name);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, px.width, px.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < px.height; ++y)
        std::memcpy(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                    px.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(px.width),
                    static_cast<size_t>(px.width) * 4);
    // Used now, so trimmed last; only a sound entry is made to look fresh.
    if (!readOnly_) ::futimens(fd.get(), nullptr);
    return s;
}

void RasterStore::save(const std::string& key, int askedWidth, int askedHeight, const SDL_Surface* argb) {
    if (!enabled() || readOnly_ || !argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    std::vector<std::byte> bytes =
        raster::write(askedWidth, askedHeight, argb->w, argb->h, argb->pixels, static_cast<size_t>(argb->pitch));
    int dir = bytes.empty() ? -1 : folder(true);
    if (dir < 0) return;
    if (!held_) held_ = survey(nullptr);
    std::string name = entryName(key, askedWidth, askedHeight);
    std::string part = name + kPart + "-" + std::to_string(::getpid()) + "-" + std::to_string(++writes_);
    int fd = ::openat(dir, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    bool written = writeAll(fd, bytes);
    written = ::close(fd) == 0 && written;
    if (!written || ::renameat(dir, part.c_str(), dir, name.c_str()) != 0) {
        discard(part);
        return;
    }
    *held_ += bytes.size();
    if (*held_ > maxBytes_) trim();
}

// What the folder holds: entries, and the parts of writes under way. Parts
// left by a killed run, entries of an earlier layout and anything of ours
// that is no regular file go now.
std::uintmax_t RasterStore::survey(std::vector<Found>* entries) {
    int dir = folder(false);
    if (dir < 0) return 0;
    int copy = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
    DIR* list = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!list) {
        if (copy >= 0) ::close(copy);
        return 0;
    }
    ::rewinddir(list);  // the copy shares its position with the descriptor
    std::uintmax_t total = 0;
    time_t now = ::time(nullptr);
    while (const dirent* d = ::readdir(list)) {
        std::string name = d->d_name;
        Kind kind = kindOf(name);
        struct stat st {};
        if (kind == Kind::Other || ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        auto bytes = static_cast<std::uintmax_t>(std::max<off_t>(st.st_size, 0));
        bool plain = S_ISREG(st.st_mode);
        if (kind == Kind::Former || !plain || (kind == Kind::Part && now - st.st_mtime > kPartLeftAfter)) {
            discard(name);
            continue;
        }
        total += bytes;
        if (kind == Kind::Entry && entries) entries->push_back({name, st.st_mtim, bytes});
    }
    ::closedir(list);
    return total;
}

void RasterStore::trim() {
    if (readOnly_) return;
    std::vector<Found> entries;
    std::uintmax_t total = survey(&entries);
    if (total > maxBytes_) {
        std::sort(entries.begin(), entries.end(),
                  [](const Found& a, const Found& b) { return earlier(a.used, b.used); });
        const std::uintmax_t keep = maxBytes_ - maxBytes_ / 8;
        for (const Found& f : entries) {
            if (total <= keep) break;
            if (::unlinkat(fd_, f.name.c_str(), 0) == 0) total -= f.bytes;
        }
    }
    if (fd_ >= 0) held_ = total;
}

}  // namespace eng::sdl
