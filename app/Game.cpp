#include "app/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <random>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/BuildInfo.h"
#include "engine/content/ArtCatalogue.h"
#include "engine/content/SceneLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/EngineSystems.h"
#include "game/GameClasses.h"
#include "game/framework/ParentalGate.h"

namespace app {

namespace {

// A stalled window frame (dragging the window, a breakpoint) must not make
// the game jump ahead by seconds.
constexpr double kLongestFrame = 0.1;
constexpr double kFirstFrame = 1.0 / 60.0;
// Work done aside runs on a thread of its own, but in the browser (no
// threads there) when its result is first asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch kAside = std::launch::deferred;
#else
constexpr std::launch kAside = std::launch::async;
#endif

double millisSince(Game::Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Game::Clock::now() - t).count();
}

// A number that differs every launch: the operating system's entropy, or
// the clock where there is none.
unsigned long long freshSeed() {
    try {
        std::random_device device;
        return (static_cast<unsigned long long>(device()) << 32U) ^ device();
    } catch (const std::exception&) {
        return static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count());
    }
}

// Where a window run keeps its rasterised art between runs: the user's cache
// folder. None in the browser, whose files last only as long as the page.
std::string artStoreFolder() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/') return std::string(cache) + "/housebuild/art";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.cache/housebuild/art";
    return {};
#endif
}

// The scene files were read on a thread of its own, whose memory the C
// library keeps apart from the main thread's: what the reading freed (each
// file's parsed text) goes back to the system before the world is built, or
// it would stay with the process for good.
void giveBackReadingMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += (all.empty() ? "" : "\n") + l;
    return all;
}

}  // namespace

Game::Game(Options options, Clock::time_point processStart, std::ostream* traceOut)
    : options_(std::move(options)),
      gateSeed_(gateSeed(options_, freshSeed())),
      processStart_(processStart),
      traceOut_(traceOut) {}

Game::~Game() {
    // The world goes first (its last ad calls still reach it), then nothing may call into it.
    trace_.reset();
    autoplay_.reset();  // they watch the world's events
    showMe_.reset();
    keyPlay_.reset();
    world_.reset();
    if (frontEnd_) frontEnd_->ads().setObserver({});
}

int Game::run() {
    start();
    while (advance()) keepPace();
    int status = finish();
    frontEnd_->prepareExit();
    return status;
}

void Game::flushOutput() {
    if (traceOut_) traceOut_->flush();
    if (traceFile_.is_open()) traceFile_.flush();
    if (recordFile_.is_open()) recordFile_.flush();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

// A window with a fixed frame time runs no faster than the real clock (a
// display without vsync would otherwise race through the game).
void Game::keepPace() const {
    if (options_.headless || !options_.fixedFrameTime || frontEnd_->paused()) return;
    double ahead = world_->time().time - (frontEnd_->realSeconds() - paceFrom_);
    if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(std::min(ahead, kLongestFrame)));
}

void Game::start() {
    setUp();
    lastReal_ = frontEnd_->realSeconds();
    paceFrom_ = lastReal_;  // the real clock counts from the front end's opening, before the content loaded
}

bool Game::advance() {
    if (!options_.headless && !frontEnd_->poll(windowInput_)) return false;  // the window was closed
    // Minimised, hidden or in the background: no frame. The front end's
    // clock and sound wait too, so the game goes on where it was.
    if (frontEnd_->paused()) {
        frontEnd_->idle();
        return true;
    }
    double now = frontEnd_->realSeconds();
    frame(stepped_, stepped_ == 0 ? kFirstFrame : now - lastReal_);
    lastReal_ = now;
    return !done(stepped_++);
}

int Game::finish() {
    checkTrace();
    finishRecord();
    for (const auto& s : options_.screenshots)
        if (s.frame >= stepped_)
            throw Failure("--screenshot " + std::to_string(s.frame) + ":" + eng::printable(s.file) +
                          ": the run ended after " + std::to_string(stepped_) + " frames (0 to " +
                          std::to_string(stepped_ - 1) + ")");
    return 0;
}

// ---- set-up --------------------------------------------------------------

void Game::setUp() {
    const ContentSearch search = ContentSearch::ofThisExecutable();
    content_ = findContent(options_.content, search);
    if (std::string missing = contentMissing(content_, search, !options_.content.empty()); !missing.empty())
        throw Failure(missing);
    if (!options_.input.empty()) {
        std::string error;
        auto script = eng::loadInputScript(options_.input, error);
        if (!script) throw Failure(error);
        player_.emplace(std::move(*script));
    }
    if (!options_.trace.empty() && !traceOut_) {
        traceFile_.open(options_.trace, std::ios::binary | std::ios::trunc);
        if (!traceFile_) throw Failure(eng::printable(options_.trace) + ": cannot write the trace file");
    }
    openRecord();

    // The scene files are read while the front end opens: the window and its
    // GPU context take the longest part of a start.
    std::future<eng::SceneLibrary> scenes = std::async(kAside, [dir = content_.scenes()] {
        eng::TypeRegistry classes;
        game::registerGameClasses(classes);
        return eng::SceneLibrary::read(dir, classes);
    });

    eng::sdl::FrontEndOptions fo;
    fo.headless = options_.headless;
    fo.ads = options_.ads;
    fo.soundDir = content_.sounds.string();
    if (options_.window) {
        fo.width = options_.window->width;
        fo.height = options_.window->height;
    }
    fo.fitDisplay = !options_.window && !options_.headless;
    fo.fullScreen = options_.fullScreen;
    if (!options_.headless) {
        fo.artStore = artStoreFolder();
        fo.shippedArt = content_.rasters.string();
    }
    fo.appId = kAppId;
    fo.pauseWithoutFocus = !options_.autoplay;  // a demonstration plays on behind another window
    std::string error;
    frontEnd_ = eng::sdl::FrontEnd::create(fo, error);
    frontEndReady_ = millisSince(processStart_);
    if (!frontEnd_) throw Failure(options_.headless ? error : error + " (use --headless to run without a window)");
    if (!options_.headless && content_.sounds.empty())
        std::cerr << "housebuild: no sounds found (build the `sounds` target); the game plays silently\n";

    world_ = std::make_unique<eng::World>(frontEnd_->platform(), options_.seed);
    eng::addEngineSystems(*world_);
    loadContent(scenes.get());
    giveBackReadingMemory();
    contentReady_ = millisSince(processStart_);
    frontEnd_->attach(*world_);
    listen();
    if (options_.autoplay) autoplay_ = std::make_unique<game::Autoplay>(*world_, options_.seed);
    if (options_.assistOn()) showMe_ = std::make_unique<game::ShowMe>(*world_);
    keyPlay_ = std::make_unique<game::KeyPlay>(*world_, options_.switchScan);
    auto& gate = world_->service<game::ParentalGateSettings>();
    gate.on = options_.parentalGate;
    gate.questions.seed(gateSeed_);
    world_->loadSceneNow(0);
}

// The header names what a replay needs: the build, the seeds, the frame times.
void Game::openRecord() {
    if (options_.record.empty()) return;
    recordFile_.open(options_.record, std::ios::binary | std::ios::trunc);
    if (!recordFile_) throw Failure(eng::printable(options_.record) + ": cannot write the recorded input script");
    std::string replay = "housebuild --headless --ads " + std::string(options_.ads ? "on" : "off") + " --seed " +
                         std::to_string(options_.seed) + " --gate-seed " + std::to_string(gateSeed_) + " --scene " +
                         std::to_string(options_.scene.value_or(0));
    recordFile_ << "# Recorded by housebuild " << kVersion << " (" << kBuildType << " build), seed " << options_.seed
                << ", gate seed " << gateSeed_ << ", ";
    if (options_.fixedFrameTime)
        recordFile_ << "frame time fixed at " << eng::shortestText(options_.dt)
                    << " s: it replays frame for frame with\n#   " << replay << " --dt "
                    << eng::shortestText(options_.dt) << " --input FILE\n";
    else
        recordFile_ << "frame time the real time between frames (no --dt): a replay with\n#   " << replay
                    << " --input FILE\n# follows the same commands, though not frame for frame.\n";
    recordFile_ << "# scene: " << options_.scene.value_or(0) << '\n';
    recorder_ = std::make_unique<eng::InputRecorder>(recordFile_);
}

void Game::finishRecord() {
    if (!recorder_) return;
    recorder_->finish();
    recordFile_ << "# The run ended after " << stepped_
                << " frames.\n# seconds: " << eng::shortestText(world_->time().time) << '\n';
    recordFile_.flush();
    if (!recordFile_) throw Failure(eng::printable(options_.record) + ": cannot write the recorded input script");
    recorder_.reset();
}

void Game::loadContent(const eng::SceneLibrary& scenes) {
    std::vector<std::string> errors = eng::art::loadCatalogue(content_.art(), eng::sprites(*world_));
    if (!errors.empty()) throw Failure(joinLines(errors));
    if (!scenes.errors().empty()) throw Failure(joinLines(scenes.errors()));
    // A frame the art lacks would only show as a hole once its scene is drawn.
    std::vector<std::string> missing = eng::art::missingFrames(scenes.scenes(), eng::sprites(*world_));
    if (!missing.empty()) throw Failure(joinLines(missing));
    scenes.registerAll(*world_);
    if (!world_->hasScene(0)) throw Failure("no scene with build index 0 in " + content_.scenes().string());
    if (options_.scene && !world_->hasScene(*options_.scene))
        throw Failure("--scene " + std::to_string(*options_.scene) + ": no scene with that build index in " +
                      content_.scenes().string());
}

void Game::listen() {
    // Ad calls reach the trace like every other event.
    frontEnd_->ads().reportTo(*world_);
    bool echoLog = options_.log;
    // Texts may hold names from the content: each is echoed as one safe line.
    world_->addListener([echoLog](const eng::Event& e) {
        if (e.type == eng::EventType::Fault) std::cerr << "fault: " << eng::printable(e.name) << '\n';
        if (e.type != eng::EventType::Log) return;
        if (echoLog) std::cout << eng::printable(eng::logLine(e)) << '\n';
        if (e.severity == eng::Severity::Error) std::cerr << eng::printable(eng::logLine(e)) << '\n';
    });
    if (options_.untilScene) {
        // The run's own first scenes (the menu, then --scene's) do not count.
        int before = options_.scene && *options_.scene != 0 ? 2 : 1;
        world_->addListener([this, before, seen = 0](const eng::Event& e) mutable {
            if (e.type == eng::EventType::Scene && ++seen > before && e.index == *options_.untilScene)
                untilReached_ = true;
        });
    }
    if (traceOut_)
        trace_ = std::make_unique<eng::TraceWriter>(*world_, *traceOut_, options_.watch);
    else if (traceFile_.is_open())
        trace_ = std::make_unique<eng::TraceWriter>(*world_, traceFile_, options_.watch);
}

// ---- the loop ------------------------------------------------------------

void Game::frame(long k, double realDt) {
    double dt = fixedStep() ? options_.dt : std::clamp(realDt, 0.0, kLongestFrame);
    world_->setInput(frameInput(dt));
    world_->step(static_cast<float>(dt), fixedStep() ? dt : realDt);
    if (showMe_) showMe_->afterFrame(touched_, frontEnd_->adCardShowing());
    keyPlay_->afterFrame();  // after the hand, which clears the overlay it draws in
    if (trace_) trace_->frameDone();
    checkTrace();
    // Headless, a frame is drawn only when somebody looks at it: the first
    // one for --timing and the screenshots; the world is the same either way.
    if (!options_.headless || (k == 0 && options_.timing) || screenshotDue(k)) {
        frontEnd_->render(*world_, screenshotDue(k));
        frontEnd_->present();
    }
    if (k == 0 && options_.timing) {
        double now = millisSince(processStart_);
        std::fprintf(stderr,
                     "housebuild: first frame presented %.1f ms after start (front end %.1f ms, content %.1f ms, "
                     "first frame %.1f ms)\n",
                     now, frontEndReady_, contentReady_ - frontEndReady_, now - contentReady_);
    }
    takeScreenshots(k);
    if (k == 0 && options_.scene && *options_.scene != 0) world_->loadSceneNow(*options_.scene);
}

// The script's pointer wins while it is down or changing; otherwise the
// window's mouse and touches come through, so a script and a person can share
// a window. A test-ad card that shows takes the pointer from either.
eng::InputState Game::frameInput(double dt) {
    if (recorder_) recorder_->frame(*world_, frontEnd_->playerInput(), world_->time().time, dt);
    if (player_) player_->apply(*world_, pointer_, dt);
    if (autoplay_) autoplay_->beforeFrame(frontEnd_->adCloseButton(), pointer_);
    eng::InputState scripted = pointer_.next(*world_);
    eng::InputState in = options_.headless ? scripted : windowInput_;
    if (!options_.headless) {
        if (scripted.pointerDown || scripted.pointerHeld || scripted.pointerUp) {
            in.pointer = scripted.pointer;
            in.pointerDown = scripted.pointerDown;
            in.pointerHeld = scripted.pointerHeld;
            in.pointerUp = scripted.pointerUp;
            in.pointerFinger = eng::kMousePointer;  // the script's pointer is its own, no finger's
        }
        // The script's fingers join the window's: each is its own pointer.
        in.touches.insert(in.touches.end(), scripted.touches.begin(), scripted.touches.end());
        in.multiTouch = in.multiTouch || scripted.multiTouch;
        in.backReleased = in.backReleased || scripted.backReleased;
        in.keys.insert(in.keys.end(), scripted.keys.begin(), scripted.keys.end());
    }
    keyPlay(in);
    // What touched the game, before a card takes it: the script or autoplay,
    // keyboard play, or the window's player (whose input poll() has already
    // given to a card).
    auto touches = [](const eng::InputState& s) {
        return s.pointerDown || s.pointerHeld || s.pointerUp || !s.touches.empty() || s.backReleased || !s.keys.empty();
    };
    touched_ = touches(in) || (!options_.headless && touches(frontEnd_->playerInput()));
    frontEnd_->routeAdInput(in);
    return in;
}

// Keyboard play takes the frame's keys; its pointer wins while it is down
// (a person's press, which sends its ring away, comes before it).
void Game::keyPlay(eng::InputState& in) {
    bool pressed = in.pointerDown;
    for (const eng::Touch& t : in.touches) pressed = pressed || t.phase == eng::TouchPhase::Began;
    if (!options_.headless) {
        const eng::InputState& person = frontEnd_->playerInput();
        pressed = pressed || person.pointerDown;
        for (const eng::Touch& t : person.touches) pressed = pressed || t.phase == eng::TouchPhase::Began;
    }
    keyPlay_->beforeFrame(in.keys, pressed, frontEnd_->adCloseButton(), keyPointer_);
    eng::InputState keyed = keyPointer_.next(*world_);
    if (keyed.pointerDown || keyed.pointerHeld || keyed.pointerUp) {
        in.pointer = keyed.pointer;
        in.pointerDown = keyed.pointerDown;
        in.pointerHeld = keyed.pointerHeld;
        in.pointerUp = keyed.pointerUp;
    }
}

bool Game::screenshotDue(long k) const {
    for (const auto& s : options_.screenshots)
        if (s.frame == k) return true;
    return false;
}

void Game::takeScreenshots(long k) {
    for (const auto& s : options_.screenshots) {
        if (s.frame != k) continue;
        std::string error;
        if (!frontEnd_->screenshot(s.file, error))
            throw Failure("--screenshot " + std::to_string(k) + ":" + eng::printable(s.file) + ": " +
                          eng::printable(error));
    }
}

bool Game::done(long k) const {
    if (world_->quitRequested() || untilReached_) return true;
    long frames = k + 1;
    if (options_.frames && frames >= *options_.frames) return true;
    if (!options_.seconds) return false;
    if (fixedStep()) return frames >= fixedFrames();
    return world_->time().time >= *options_.seconds - 1e-6;
}

// ⌈S / dt⌉ frames, at least one; worked out in double and bounded before it
// becomes a count, so that no pair of options can overflow it.
long Game::fixedFrames() const {
    double n = std::ceil(*options_.seconds / options_.dt - 1e-6);
    constexpr double kMost = 1e15;
    return n >= 1 ? static_cast<long>(std::min(n, kMost)) : 1;
}

// A trace that could not be written in full is a failed run, not a short trace.
void Game::checkTrace() {
    if (!traceFile_.is_open()) return;
    traceFile_.flush();
    if (!traceFile_) throw Failure(eng::printable(options_.trace) + ": cannot write the trace file (a write failed)");
}

}  // namespace app
