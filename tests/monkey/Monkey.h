#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace monkey {

struct RunOptions {
    int scene = 0;  // build index the run starts at (as --scene does)
    uint64_t seed = 1;
    double seconds = 60;       // game seconds the run lasts
    int renderEvery = 0;       // draw every Nth frame offscreen (0: never)
    double stallSeconds = 60;  // nothing to do and no step for this long is a failure
};

struct RunResult {
    long events = 0;  // input actions played (taps, bursts, drags, holds, back keys)
    long frames = 0;
    double seconds = 0;
    int relaunches = 0;    // the child quit through the exit dialog and started again
    std::set<int> scenes;  // build indexes that ran
    std::string failure;   // empty when nothing went wrong
};

// Plays one seeded run of child-like input. It fails on a fault, an error in
// the log, a second music object, or a scene that offers the player nothing
// to do for `stallSeconds` of game time while no step runs (a load of a
// build index the content does not have yet is allowed: the game reports it
// and stays where it is). A crash or a sanitizer report ends the process.
RunResult run(const RunOptions& options);

// Frames stepped by every run of this process so far: a watchdog that sees it
// stand still knows that a frame hangs.
long heartbeat();

}  // namespace monkey
