// The monkey: seeded child-like input on every scene of the game.
//
//   monkey [--scene N]... [--seeds K] [--first-seed S] [--seconds S]
//          [--events N] [--render-every F] [--stall S]
//
// Without --scene it plays every scene of the content folder. Each scene gets
// K runs (seeds S, S+1, ...) of --seconds of game time, or, with --events,
// runs of --seconds each until N input actions have been played on it (the
// last run plays to its end).
// Exits 1 with one line per failure (a fault, a stalled scene, a hang), 2 on
// a bad option; a crash or a sanitizer report ends the process.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/live/LiveGame.h"
#include "tests/monkey/Monkey.h"

namespace {

struct Args {
    std::vector<int> scenes;
    int seeds = 3;
    uint64_t firstSeed = 1;
    double seconds = 60;
    long events = 0;
    int renderEvery = 20;
    double stall = 60;
};

std::optional<Args> parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        std::string v = argv[++i];
        char* end = nullptr;
        double n = std::strtod(v.c_str(), &end);
        if (*end || !(n >= 0) || n > 1e9) return std::nullopt;
        if (opt == "--scene")
            a.scenes.push_back(static_cast<int>(n));
        else if (opt == "--seeds")
            a.seeds = static_cast<int>(n);
        else if (opt == "--first-seed")
            a.firstSeed = static_cast<uint64_t>(n);
        else if (opt == "--seconds")
            a.seconds = n;
        else if (opt == "--events")
            a.events = static_cast<long>(n);
        else if (opt == "--render-every")
            a.renderEvery = static_cast<int>(n);
        else if (opt == "--stall")
            a.stall = n;
        else
            return std::nullopt;
    }
    return a;
}

// A frame that does not end within this much real time is a hang.
void watch() {
    constexpr auto kLongest = std::chrono::seconds(120);
    long seen = monkey::heartbeat();
    auto since = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        long now = monkey::heartbeat();
        if (now != seen) {
            seen = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > kLongest) {
            std::fprintf(stderr, "monkey: FAILED: a frame has not ended for 120 s (frame %ld): the game hangs\n", now);
            std::_Exit(1);
        }
    }
}

int sweep(const Args& args);

}  // namespace

int main(int argc, char** argv) {
    const char* usage =
        "usage: monkey [--scene N]... [--seeds K] [--first-seed S] [--seconds S] [--events N] "
        "[--render-every F] [--stall S]\n";
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << usage;
        return 0;
    }
    auto args = parse(argc, argv);
    if (!args) {
        std::cerr << usage;
        return 2;
    }
    std::thread(watch).detach();
    try {
        return sweep(*args);
    } catch (const std::exception& e) {  // the content cannot be loaded
        std::cerr << "monkey: FAILED: " << e.what() << '\n';
        return 1;
    }
}

namespace {

int sweep(const Args& args) {
    std::vector<int> scenes = args.scenes;
    if (scenes.empty()) scenes = live::LiveGame(live::LiveGame::Options{}).scenes();
    int failures = 0;
    for (int scene : scenes) {
        monkey::RunResult total;
        int runs = 0;
        for (uint64_t seed = args.firstSeed;; ++seed) {
            if (args.events > 0 ? total.events >= args.events : runs >= args.seeds) break;
            monkey::RunOptions o;
            o.scene = scene;
            o.seed = seed;
            o.seconds = args.seconds;
            o.renderEvery = args.renderEvery;
            o.stallSeconds = args.stall;
            monkey::RunResult r = monkey::run(o);
            ++runs;
            total.events += r.events;
            total.frames += r.frames;
            total.seconds += r.seconds;
            total.relaunches += r.relaunches;
            total.scenes.insert(r.scenes.begin(), r.scenes.end());
            if (!r.failure.empty()) {
                std::cerr << "monkey: FAILED: " << r.failure << '\n';
                ++failures;
                break;
            }
        }
        std::string reached;
        for (int s : total.scenes) {
            reached += ' ';
            reached += std::to_string(s);
        }
        std::printf(
            "monkey: scene %d: %d runs, %ld input actions, %ld frames, %.0f s of game time, "
            "%d restarts after quitting; scenes run:%s\n",
            scene, runs, total.events, total.frames, total.seconds, total.relaunches, reached.c_str());
    }
    return failures ? 1 : 0;
}

}  // namespace
