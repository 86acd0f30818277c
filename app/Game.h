#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/ContentPaths.h"
#include "app/Options.h"
#include "engine/core/World.h"
#include "engine/platform/headless/InputScript.h"
#include "engine/platform/headless/PointerDriver.h"
#include "engine/platform/headless/Trace.h"
#include "engine/platform/sdl/FrontEnd.h"

namespace app {

// Something that stops the game before or while it runs: one line for
// stderr per fault (a content folder may have several).
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One run of the game: front end, world, content, and the frame loop.
//
// The loop, per frame k (k = 0, 1, ... is also the number of --screenshot):
//   poll the window; apply the input script's due commands; step the world
//   (headless: the fixed --dt; window: the real frame time); trace; render
//   and present (headless: only frame 0 and the frames of --screenshot);
//   screenshots of frame k. With --scene N, build index N loads right after
//   frame 0, which the main menu has run.
class Game {
public:
    using Clock = std::chrono::steady_clock;
    // traceOut, when given, takes the trace in place of the --trace file (the
    // page writes it to the browser's console); it must outlive the game.
    Game(Options options, Clock::time_point processStart, std::ostream* traceOut = nullptr);
    ~Game();

    // The exit status: 0 when the run ended as asked; Failure for errors.
    int run();

    // The same run a frame at a time, for a host that owns the loop (the
    // browser's animation frames): start() once, advance() once a frame
    // until it returns false, then finish() for the exit status.
    void start();
    bool advance();
    int finish();
    long framesStepped() const { return stepped_; }

private:
    void setUp();
    void loadContent();
    void listen();
    void frame(long k, double realDt);
    eng::InputState frameInput(double dt);
    void takeScreenshots(long k);
    bool screenshotDue(long k) const;
    bool done(long k) const;
    bool fixedStep() const { return options_.headless || options_.fixedFrameTime; }
    long fixedFrames() const;
    void checkTrace();

    Options options_;
    Clock::time_point processStart_;
    double frontEndReady_ = 0, contentReady_ = 0;  // ms after the start, for --timing
    ContentPaths content_;
    std::optional<eng::InputPlayer> player_;
    eng::PointerDriver pointer_;
    eng::InputState windowInput_;
    std::unique_ptr<eng::sdl::FrontEnd> frontEnd_;
    std::unique_ptr<eng::World> world_;
    std::ofstream traceFile_;
    std::ostream* traceOut_ = nullptr;
    std::unique_ptr<eng::TraceWriter> trace_;
    long stepped_ = 0;
    double lastReal_ = 0;
};

}  // namespace app
