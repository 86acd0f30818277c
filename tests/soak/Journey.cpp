/*
 * Reads a play-through script twice, once with the engine's reader for its commands and once line
 * by line for the scene and length named in its header comments, and can move all its commands in
 * time.
 */
#include "tests/soak/Journey.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "tests/live/LiveGame.h"

namespace soak {

std::optional<PlayScript> playScript(const std::string& relative) {
    std::filesystem::path file = std::filesystem::path(live::testsDir()) / relative;
    if (!std::filesystem::exists(file)) return std::nullopt;
    std::string error;
    auto script = eng::loadInputScript(file, error);
    if (!script) throw std::runtime_error(error);
    PlayScript p{std::move(*script)};
    std::ifstream in(file);
    static const std::regex header(R"(^#\s*(scene|seconds):\s*([0-9.]+))");
    // The whole file is scanned, so a later header line overrides an earlier one; a header that is
    // absent leaves its 0.
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, header)) continue;
        if (m[1] == "scene") p.scene = std::stoi(m[2]);
        if (m[1] == "seconds") p.seconds = std::stod(m[2]);
    }
    return p;
}

eng::InputScript shifted(const eng::InputScript& script, double offset) {
    eng::InputScript s = script;
    for (auto& c : s.commands) c.at += offset;
    return s;
}

}  // namespace soak
