#include "tests/support/GameHarness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/content/ArtCatalogue.h"
#include "engine/content/SceneLibrary.h"
#include "engine/graphics/Graphics.h"
#include "game/GameClasses.h"

namespace gametest {

namespace fs = std::filesystem;

std::string contentDir() { return HB_CONTENT_DIR; }
std::string builtSoundsDir() { return std::string(HB_BUILD_CONTENT_DIR) + "/sounds"; }

namespace {

// Seconds of a PCM WAV file, from its header; 0 when it is no such file.
double wavSeconds(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF") return 0;
    uint32_t byteRate = 0;
    for (;;) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return 0;
        std::string tag(id, 4);
        if (tag == "fmt ") {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return 0;
            byteRate = *reinterpret_cast<uint32_t*>(fmt + 8);
            in.seekg(size - 16, std::ios::cur);
        } else if (tag == "data") {
            return byteRate ? static_cast<double>(size) / byteRate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
}

// Seconds of an Ogg Vorbis file: the granule position (samples) of its last
// page, the one marked end of stream, over the rate in its identification
// header; 0 when it is no such file.
double oggSeconds(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto little = [&bytes](size_t at, int count) {
        uint64_t v = 0;
        for (int i = count - 1; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    // A page: "OggS", version, flags (4: end of stream), granule position (8
    // bytes at 6), ..., segment count at 26, segment sizes, then the packets.
    if (bytes.size() < 28 || bytes.compare(0, 4, "OggS") != 0) return 0;
    const size_t packet = 27 + static_cast<unsigned char>(bytes[26]);
    if (bytes.size() < packet + 16 || bytes.compare(packet, 7, "\x01vorbis") != 0) return 0;
    const uint64_t rate = little(packet + 12, 4);
    for (size_t at = bytes.rfind("OggS"); rate != 0 && at != std::string::npos && at > 0;
         at = bytes.rfind("OggS", at - 1))
        if (at + 14 <= bytes.size() && (bytes[at + 5] & 4) != 0)
            return static_cast<double>(little(at + 6, 8)) / static_cast<double>(rate);
    return 0;
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : eng::Harness(options) {
    auto artErrors = eng::art::loadCatalogue(fs::path(contentDir()) / "art", eng::sprites(world()));
    if (!artErrors.empty()) throw std::runtime_error("art: " + artErrors.front());
    eng::TypeRegistry types;
    game::registerGameClasses(types);
    eng::registerAll(world(), fs::path(contentDir()) / "scenes", types);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(builtSoundsDir(), ec)) {
        const std::string clip = e.path().stem().string();
        if (e.path().extension() == ".ogg") audio().setClipLength(clip, oggSeconds(e.path()));
        if (e.path().extension() == ".wav") audio().setClipLength(clip, wavSeconds(e.path()));
    }
}

void GameHarness::launch(int index) {
    load(0);
    if (index != 0) world().loadScene(index);  // at the end of the menu's first frame
    step();
}

}  // namespace gametest
