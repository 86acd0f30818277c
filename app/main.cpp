/*
 * Turns the command line into one run of the game and the outcome into an exit status: 2 for a bad
 * option, 0 after the help text, 1 when an exception ends the run, otherwise what run() returns.
 */
#include <iostream>
#include <sstream>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/Text.h"

int main(int argc, char** argv) {
    // Taken first, so the start time handed to the game precedes option parsing.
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
    try {
        app::Game game(std::move(*options), start);
        return game.run();
    } catch (const app::Failure& f) {
        std::istringstream lines(f.what());
        for (std::string line; std::getline(lines, line);) std::cerr << "housebuild: " << eng::printable(line) << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "housebuild: internal error: " << eng::printable(e.what()) << '\n';
        return 1;
    }
}
