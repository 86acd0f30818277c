#pragma once

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/ContentPaths.h"
#include "app/Options.h"
#include "engine/automation/InputRecorder.h"
#include "engine/automation/InputScript.h"
#include "engine/automation/PointerDriver.h"
#include "engine/automation/Trace.h"
#include "engine/content/SceneLibrary.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/FrontEnd.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/KeyPlay.h"
#include "game/autoplay/ShowMe.h"

namespace app {

// Something that stops the game before or while it runs: one line for
// stderr per fault (a content folder may have several).
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One run of the game: front end, world, content, and the frame loop.
//
// The loop, per frame k (k = 0, 1, ... is also the number of --screenshot):
//   poll the window (while it is paused, minimised, hidden or without focus,
//   no frame is stepped: the loop waits for the window's news, and the front
//   end's clock and sound stand still); record what the player did (--record); apply the input
//   script's due commands, or let autoplay move its hand; keyboard play takes
//   the frame's keys (its pointer wins while it is down); step the world
//   (headless or with --dt: the fixed frame time; window: the real frame
//   time); trace; the "show me" hand looks whether to show itself and the
//   focus ring is drawn; render
//   and present (headless: only frame 0 for --timing and the frames of
//   --screenshot); screenshots of frame k. With --scene N, build index N loads right after
//   frame 0, which the main menu has run.
class Game {
public:
    using Clock = std::chrono::steady_clock;
    // traceOut, when given, takes the trace in place of the --trace file (the
    // page writes it to the browser's console); it must outlive the game.
    Game(Options options, Clock::time_point processStart, std::ostream* traceOut = nullptr);
    ~Game();

    // The exit status: 0 when the run ended as asked; Failure for errors.
    // The process is to end after it: the audio device is left for the
    // system to close.
    int run();
    // Writes out what the run has written (trace, stdout, stderr), for a
    // process that ends without taking the game down.
    void flushOutput();

    // The same run a frame at a time, for a host that owns the loop (the
    // browser's animation frames): start() once, advance() once a frame
    // until it returns false, then finish() for the exit status.
    void start();
    bool advance();
    int finish();
    long framesStepped() const { return stepped_; }
    // The window's news between frames (the page hidden or shown): the game
    // pauses or goes on at once.
    void takeWindowNews() {
        if (frontEnd_ && !options_.headless) frontEnd_->takeWindowNews();
    }

private:
    void setUp();
    void loadContent(const eng::SceneLibrary& scenes);
    void listen();
    void frame(long k, double realDt);
    eng::InputState frameInput(double dt);
    void keyPlay(eng::InputState& in);
    void takeScreenshots(long k);
    bool screenshotDue(long k) const;
    bool done(long k) const;
    bool fixedStep() const { return options_.headless || options_.fixedFrameTime; }
    long fixedFrames() const;
    void checkTrace();
    void openRecord();
    void finishRecord();
    void keepPace() const;

    Options options_;
    unsigned long long gateSeed_;  // the grown-up's gate's questions' (gateSeed())
    Clock::time_point processStart_;
    double frontEndReady_ = 0, contentReady_ = 0;  // ms after the start, for --timing
    ContentPaths content_;
    std::optional<eng::InputPlayer> player_;
    eng::PointerDriver pointer_;     // the input script's and autoplay's
    eng::PointerDriver keyPointer_;  // keyboard, controller and switch play's
    eng::InputState windowInput_;
    std::unique_ptr<eng::sdl::FrontEnd> frontEnd_;
    std::unique_ptr<eng::World> world_;
    std::ofstream traceFile_;
    std::ostream* traceOut_ = nullptr;
    std::unique_ptr<eng::TraceWriter> trace_;
    std::unique_ptr<game::Autoplay> autoplay_;
    std::unique_ptr<game::ShowMe> showMe_;
    std::unique_ptr<game::KeyPlay> keyPlay_;
    std::ofstream recordFile_;
    std::unique_ptr<eng::InputRecorder> recorder_;
    bool touched_ = false;       // the player or a script touched the game in this frame
    bool untilReached_ = false;  // --until-scene: its build index has loaded again
    long stepped_ = 0;
    double lastReal_ = 0;
    double paceFrom_ = 0;  // real seconds at the first frame, when game time is 0
};

}  // namespace app
