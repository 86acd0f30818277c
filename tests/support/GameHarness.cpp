#include "tests/support/GameHarness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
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

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : eng::Harness(options) {
    auto artErrors = eng::art::loadCatalogue(fs::path(contentDir()) / "art", eng::sprites(world()));
    if (!artErrors.empty()) throw std::runtime_error("art: " + artErrors.front());
    eng::TypeRegistry types;
    game::registerGameClasses(types);
    eng::registerAll(world(), fs::path(contentDir()) / "scenes", types);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(builtSoundsDir(), ec))
        if (e.path().extension() == ".wav") audio().setClipLength(e.path().stem().string(), wavSeconds(e.path()));
}

void GameHarness::launch(int index) {
    load(0);
    if (index != 0) world().loadScene(index);  // at the end of the menu's first frame
    step();
}

}  // namespace gametest
