// The art store on disk: what a run finds in the folder is never trusted.
// Every case here is a way the folder was found spoilt (by a crash, a full
// disk, another program or a person), and in each the store gives the game
// pixels it made itself or none, and touches nothing outside the folder.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>

#include "engine/platform/sdl/RasterEntry.h"
#include "engine/platform/sdl/RasterStore.h"
#include "tests/support/ScratchFolder.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct FreeOwnedSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, FreeOwnedSurface>;

// A w x h raster of noise (which does not compress: an entry as large as its pixels).
OwnedSurface noiseSurface(int w, int h, unsigned seed) {
    OwnedSurface r(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<char*>(r->pixels) + static_cast<ptrdiff_t>(y) * r->pitch)[x] =
                random();
    return r;
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const char*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch,
                        static_cast<const char*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

std::uintmax_t folderBytes(const fs::path& dir) {
    std::uintmax_t total = 0;
    for (const auto& f : fs::directory_iterator(dir))
        if (f.is_regular_file()) total += f.file_size();
    return total;
}

std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> r;
    for (const auto& f : fs::directory_iterator(dir)) r.push_back(f.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

// The store's folder and, beside it, a folder that stands for the rest of
// the user's files, which nothing the store does may reach.
class Store : public ::testing::Test {
protected:
    fs::path art() const { return dir.path() / "art"; }
    fs::path outside() const { return dir.path() / "outside"; }
    void SetUp() override { fs::create_directories(outside()); }
    // The one entry the store holds, after a save.
    fs::path onlyEntry() const {
        std::vector<fs::path> found;
        for (const auto& f : fs::directory_iterator(art()))
            if (f.path().extension() == ".raster") found.push_back(f.path());
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? fs::path() : found[0];
    }
    // An entry of the 64 x 48 noise under "k", as a run made it.
    fs::path kept(const OwnedSurface& made) {
        sdl::RasterStore(art()).save("k", 64, 48, made.get());
        return onlyEntry();
    }
    testsupport::ScratchFolder dir;
};

TEST_F(Store, GivesBackWhatItKeptForThatSizeOnly) {
    OwnedSurface made = noiseSurface(64, 48, 1);
    sdl::RasterStore store(art());
    EXPECT_EQ(store.load("k", 64, 48), nullptr);
    store.save("k", 64, 48, made.get());
    OwnedSurface back(store.load("k", 64, 48));
    EXPECT_TRUE(samePixels(back.get(), made.get()));
    EXPECT_EQ(store.load("k", 64, 49), nullptr);
    EXPECT_EQ(store.load("other", 64, 48), nullptr);
    EXPECT_EQ(names(art()), std::vector<std::string>{"k-64x48.raster"});
}

// A FIFO in an entry's place: opened before it was checked, it held the
// start for ever on a black window.
TEST_F(Store, AFifoInAnEntrysPlaceIsRemovedWithoutWaiting) {
    OwnedSurface made = noiseSurface(64, 48, 1);
    fs::path entry = kept(made);
    fs::remove(entry);
    ASSERT_EQ(::mkfifo(entry.c_str(), 0644), 0);
    auto loaded = std::async(std::launch::async, [&] { return sdl::RasterStore(art()).load("k", 64, 48); });
    if (loaded.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::ofstream(entry) << "x";  // frees the waiting reader, so that the test can end
        FAIL() << "loading an entry that is a FIFO waits for a writer";
    }
    EXPECT_EQ(loaded.get(), nullptr);
    EXPECT_FALSE(fs::exists(fs::symlink_status(entry)));
    sdl::RasterStore again(art());
    again.save("k", 64, 48, made.get());
    OwnedSurface back(again.load("k", 64, 48));
    EXPECT_TRUE(samePixels(back.get(), made.get()));
}

// Pixels spoilt with the length kept (a band of zeros written over the
// body) were drawn, run after run.
TEST_F(Store, AnEntrySpoiltInPlaceIsRemovedAndNotDrawn) {
    OwnedSurface made = noiseSurface(64, 48, 1);
    fs::path entry = kept(made);
    auto length = fs::file_size(entry);
    {
        std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        f.write(std::string(4096, '\0').data(), 4096);
    }
    ASSERT_EQ(fs::file_size(entry), length);
    EXPECT_EQ(sdl::RasterStore(art()).load("k", 64, 48), nullptr);
    EXPECT_FALSE(fs::exists(entry)) << "a spoilt entry is removed, so it cannot be taken for a fresh one";
}

// A 4 x 4 entry under the name of a window's size was stretched over the
// background.
TEST_F(Store, AnEntryOfAnotherSizeIsNotTaken) {
    sdl::RasterStore store(art());
    OwnedSurface small = noiseSurface(4, 4, 2);
    store.save("k", 4, 4, small.get());
    fs::rename(art() / "k-4x4.raster", art() / "k-64x48.raster");
    EXPECT_EQ(store.load("k", 64, 48), nullptr);
    EXPECT_FALSE(fs::exists(art() / "k-64x48.raster"));
    // Nor is a raster kept whose pixels do not fit the size it was asked for.
    store.save("k", 64, 48, small.get());
    EXPECT_FALSE(fs::exists(art() / "k-64x48.raster"));
}

long peakKilobytes() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// A header claiming 16384 x 16384 over a sparse body of that length cost
// 2.2 GB resident and ten seconds: nothing of it is read now.
TEST_F(Store, AHugeEntryIsRefusedWithoutReadingOrAllocatingIt) {
    OwnedSurface made = noiseSurface(64, 48, 1);
    fs::path entry = kept(made);
    std::vector<char> head(sdl::raster::kHeaderBytes);
    {
        std::ifstream in(entry, std::ios::binary);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
    }
    for (size_t at : {4, 8, 12, 16})
        for (int i = 0; i < 4; ++i) head[at + static_cast<size_t>(i)] = static_cast<char>((16384u >> (8 * i)) & 0xff);
    {
        std::ofstream out(entry, std::ios::binary | std::ios::trunc);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
    }
    fs::resize_file(entry, std::uintmax_t{16384} * 16384 * 4 + sdl::raster::kHeaderBytes);  // sparse: no disk used
    long before = peakKilobytes();
    EXPECT_EQ(sdl::RasterStore(art()).load("k", 64, 48), nullptr);
    EXPECT_LT(peakKilobytes() - before, 64 * 1024) << "kilobytes more at the peak";
    EXPECT_FALSE(fs::exists(entry));
}

// An entry linked to a file outside the cache had that file's time rewritten.
TEST_F(Store, AnEntryThatIsALinkIsNeitherReadNorTouchedThrough) {
    OwnedSurface made = noiseSurface(64, 48, 1);
    fs::path entry = kept(made);
    fs::path theirs = outside() / "theirs.raster";
    fs::rename(entry, theirs);  // a sound entry, even: it is not ours any more
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(theirs, old);
    fs::create_symlink(theirs, entry);
    sdl::RasterStore store(art());
    EXPECT_EQ(store.load("k", 64, 48), nullptr);
    store.save("k", 64, 48, made.get());
    store.trim();
    EXPECT_EQ(fs::last_write_time(theirs), old);
    EXPECT_EQ(fs::file_size(theirs), fs::file_size(entry));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry))) << "the link is gone, a real entry in its place";
    EXPECT_EQ(names(outside()), std::vector<std::string>{"theirs.raster"});
}

// The folder as a whole may not be a link either, nor a FIFO.
TEST_F(Store, AFolderThatIsALinkOrAFifoKeepsNothing) {
    fs::create_symlink(outside(), art());
    OwnedSurface made = noiseSurface(64, 48, 1);
    sdl::RasterStore linked(art());
    linked.save("k", 64, 48, made.get());
    EXPECT_TRUE(fs::is_empty(outside()));
    fs::remove(art());
    ASSERT_EQ(::mkfifo(art().c_str(), 0644), 0);
    auto loaded = std::async(std::launch::async, [&] {
        sdl::RasterStore store(art());
        store.save("k", 64, 48, made.get());
        return store.load("k", 64, 48);
    });
    if (loaded.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        std::ofstream(art()) << "x";
        FAIL() << "a folder that is a FIFO waits for a writer";
    }
    EXPECT_EQ(loaded.get(), nullptr);
}

// 150 window sizes wrote 936 MB in one run, past the 128 MiB that held only
// at a clean exit.
TEST_F(Store, TheCapHoldsAfterEveryWriteOfARun) {
    const std::uintmax_t cap = std::uintmax_t{200} * 1024;
    sdl::RasterStore store(art(), cap);
    OwnedSurface made = noiseSurface(64, 48, 1);  // about 12 KB an entry
    for (int size = 0; size < 60; ++size) {
        store.save(std::to_string(size), 64, 48, made.get());
        ASSERT_LE(folderBytes(art()), cap) << "after write " << size;
    }
    EXPECT_GE(folderBytes(art()), cap / 2);
    // The entries used longest ago went: the last written are kept.
    EXPECT_NE(OwnedSurface(store.load("59", 64, 48)).get(), nullptr);
    EXPECT_EQ(store.load("0", 64, 48), nullptr);
}

void setAge(const fs::path& file, std::chrono::seconds age) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

// What a killed run leaves: the parts of writes it did not finish, which
// were never counted or removed (8 of 61 kills left one).
TEST_F(Store, PartsLeftByAKilledRunCountAndGoOnceAMinuteOld) {
    fs::create_directories(art());
    std::string blob(size_t{150} * 1024, 'x');
    std::ofstream(art() / "a-64x48.raster.part-999-1") << blob;
    std::ofstream(art() / "b-64x48.raster.part-999-2") << blob;
    std::ofstream(art() / "c-10x10.argb") << blob;  // an entry of the layout before
    setAge(art() / "a-64x48.raster.part-999-1", std::chrono::seconds(120));
    setAge(art() / "b-64x48.raster.part-999-2", std::chrono::seconds(10));  // a write under way
    sdl::RasterStore store(art(), std::uintmax_t{160} * 1024);
    OwnedSurface made = noiseSurface(64, 48, 1);
    store.save("k", 64, 48, made.get());
    std::vector<std::string> left = names(art());
    EXPECT_EQ(left, (std::vector<std::string>{"b-64x48.raster.part-999-2"}))
        << "the old part and the old layout go; the young part counts, so the cap took the entry";
    setAge(art() / "b-64x48.raster.part-999-2", std::chrono::seconds(61));
    store.trim();
    EXPECT_TRUE(fs::is_empty(art()));
}

// Each load refreshed the entry's time, so a bad one was trimmed last.
TEST_F(Store, OnlyASoundEntryIsMadeFreshByALoad) {
    sdl::RasterStore store(art(), std::uintmax_t{30} * 1024);
    OwnedSurface made = noiseSurface(64, 48, 1);
    store.save("old", 64, 48, made.get());
    store.save("new", 64, 48, made.get());
    setAge(art() / "old-64x48.raster", std::chrono::seconds(600));
    setAge(art() / "new-64x48.raster", std::chrono::seconds(300));
    EXPECT_NE(OwnedSurface(store.load("old", 64, 48)).get(), nullptr);  // used now: the newest
    store.save("third", 64, 48, made.get());                            // past the cap: the longest unused goes
    EXPECT_FALSE(fs::exists(art() / "new-64x48.raster"));
    EXPECT_TRUE(fs::exists(art() / "old-64x48.raster"));

    auto spoilt = fs::file_time_type::clock::now() - std::chrono::seconds(900);
    fs::resize_file(art() / "old-64x48.raster", 100);
    fs::last_write_time(art() / "old-64x48.raster", spoilt);
    EXPECT_EQ(store.load("old", 64, 48), nullptr);
    EXPECT_FALSE(fs::exists(art() / "old-64x48.raster"));
}

// The rasters shipped with the game are read as a store that keeps nothing:
// it gives back its sound entries, and of a spoilt one, a link, a FIFO or a
// mark left by an older run it takes nothing and removes, writes and touches
// nothing, whatever is asked of it.
TEST_F(Store, AReadOnlyStoreTakesSoundEntriesAndChangesNothing) {
    OwnedSurface made = noiseSurface(64, 48, 1);
    fs::path sound = kept(made);
    fs::copy_file(sound, art() / "spoilt-64x48.raster");
    fs::resize_file(art() / "spoilt-64x48.raster", 100);
    fs::create_symlink(sound, art() / "linked-64x48.raster");
    ASSERT_EQ(::mkfifo((art() / "fifo-64x48.raster").c_str(), 0644), 0);
    std::ofstream mark(art() / "k.good");
    mark.close();
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(sound, old);
    std::vector<std::string> before = names(art());

    sdl::RasterStore shipped(art(), 1, /*readOnly=*/true);
    OwnedSurface back(shipped.load("k", 64, 48));
    EXPECT_TRUE(samePixels(back.get(), made.get()));
    for (const char* key : {"spoilt", "linked", "fifo", "missing"})
        EXPECT_EQ(shipped.load(key, 64, 48), nullptr) << key;
    shipped.save("new", 64, 48, made.get());
    shipped.trim();  // past its cap of a byte
    EXPECT_EQ(names(art()), before);
    EXPECT_EQ(fs::last_write_time(sound), old) << "a read leaves the shipped entry as it was";
    sdl::RasterStore none(dir.path() / "nowhere", 1, true);
    EXPECT_EQ(none.load("k", 64, 48), nullptr);
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
}

// The marks an older run made of files it had decoded to check them are no
// part of the store any more: its next write clears them away.
TEST_F(Store, MarksOfAnOlderRunGo) {
    fs::create_directories(art());
    std::ofstream mark(art() / "k.good");
    mark.close();
    OwnedSurface made = noiseSurface(64, 48, 1);
    sdl::RasterStore(art()).save("k", 64, 48, made.get());
    EXPECT_EQ(names(art()), std::vector<std::string>{"k-64x48.raster"});
}

TEST_F(Store, AFolderThatCannotBeMadeKeepsNothingAndFailsNothing) {
    std::ofstream(dir.path() / "file") << "a file where the folder would be";
    sdl::RasterStore store(dir.path() / "file" / "art");
    OwnedSurface made = noiseSurface(64, 48, 1);
    store.save("k", 64, 48, made.get());
    store.trim();
    EXPECT_EQ(store.load("k", 64, 48), nullptr);
}

}  // namespace
