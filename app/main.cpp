#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/BuildInfo.h"
#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/Strings.h"

int main(int argc, char** argv) {
    auto start = app::Game::Clock::now();
    std::string error;
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "housebuild: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    if (options->version) {
        std::cout << "housebuild " << app::kVersion << '\n';
        return 0;
    }
    bool window = !options->headless;
    try {
        app::Game game(std::move(*options), start);
        int status = game.run();
        // The window, its GPU context and the audio device go with the
        // process: the system frees them faster than taking them down would,
        // and nothing of them needs saving. A headless run ends in order, so
        // that leak checks see everything freed.
        if (window) {
            game.flushOutput();
            std::_Exit(status);
        }
        return status;
    } catch (const app::Failure& f) {
        std::istringstream lines(f.what());
        for (std::string line; std::getline(lines, line);) std::cerr << "housebuild: " << eng::printable(line) << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "housebuild: internal error: " << eng::printable(e.what()) << '\n';
        return 1;
    }
}
