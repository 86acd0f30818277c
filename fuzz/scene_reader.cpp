// The scene reader with its includes: the input is a scene file, then any
// number of include files, each after a line "---- NAME" (NAME relative to
// the scenes folder, as "include" names them). A file that is refused must be
// refused with one clear line naming the file; one that is read must build
// and run for a few frames without a fault of the runtime's own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/SceneFile.h"
#include "engine/content/SceneReader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/headless/Harness.h"
#include "fuzz/FuzzCheck.h"
#include "game/GameClasses.h"

namespace fs = std::filesystem;

namespace {

const eng::TypeRegistry& classes() {
    static const eng::TypeRegistry registry = [] {
        eng::TypeRegistry r;
        game::registerGameClasses(r);
        return r;
    }();
    return registry;
}

// A folder of this process for the files of one input, emptied each time
// and removed when the process ends.
struct Scratch {
    fs::path dir;
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const fs::path& scratch() {
    static const Scratch s{(fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                           ("hb-fuzz-scenes-" + std::to_string(::getpid()))};
    return s.dir;
}

// A name that clashes with an earlier one (a file where a folder should be)
// is left out, as a name the content folder could not hold.
void write(const fs::path& file, std::string_view text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return;
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Include names that stay in the scratch folder; others are left out (the
// reader refuses them by name before it looks for the file).
bool safeName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '/') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '-' || c == '_' || c == '.'))
            return false;
    return name.find("..") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    fs::remove_all(scratch(), ec);
    fs::path scene = scratch() / "05-fuzz.json";
    const std::string_view marker = "\n---- ";
    size_t at = input.find(marker);
    write(scene, input.substr(0, at));
    while (at != std::string_view::npos) {
        size_t nameStart = at + marker.size();
        size_t nameEnd = input.find('\n', nameStart);
        std::string_view name = input.substr(nameStart, nameEnd == std::string_view::npos ? 0 : nameEnd - nameStart);
        size_t next = nameEnd == std::string_view::npos ? nameEnd : input.find(marker, nameEnd);
        if (safeName(name) && nameEnd != std::string_view::npos)
            write(scratch() / name,
                  input.substr(nameEnd + 1, next == std::string_view::npos ? next : next - nameEnd - 1));
        at = next;
    }

    eng::SceneBuilder builder;
    try {
        builder = eng::SceneFile::load(scene, classes(), {.includeRoot = scratch()}).builder();
    } catch (const eng::SceneError& e) {
        // The scene file or one of its includes, by its shown name.
        fuzzcheck::clearRefusal(e.what(), eng::printable(eng::shownPath(scratch())));
        return 0;
    } catch (const std::exception& e) {
        fuzzcheck::fault("an exception that is no SceneError left the reader", e.what());
    }
    // A file that was read builds, and its behaviours run, without a crash.
    eng::Harness h;
    h.load(builder, 5);
    h.step(3);
    return 0;
}
