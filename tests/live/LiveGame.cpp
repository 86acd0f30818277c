/*
 * Builds the whole game in one process and steps it frame by frame. The constructor makes the
 * front end, a world on its platform, then the art and the scenes; the first stage that fails
 * throws. From then on each step takes input from the pointer driver, offers it to the ads and
 * hands it to the world, while a listener gathers faults until takeFaults collects them.
 */
#include "tests/live/LiveGame.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "engine/content/ArtCatalogue.h"
#include "engine/content/SceneLibrary.h"
#include "engine/content/TypeRegistry.h"
#include "engine/graphics/Graphics.h"
#include "engine/runtime/EngineSystems.h"
#include "game/GameClasses.h"
#include "game/framework/BgSoundController.h"

namespace live {

namespace {

// The newline goes in only once there is text before it: "a" and "b" give "a\nb", and an empty
// list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += (all.empty() ? "" : "\n") + l;
    return all;
}

}  // namespace

std::string contentDir() { return HB_CONTENT_DIR; }
std::string testsDir() { return HB_TESTS_DIR; }

LiveGame::LiveGame(Options options) : options_(std::move(options)) {
    std::string content = options_.content.empty() ? contentDir() : options_.content;
    eng::sdl::FrontEndOptions fo;
    fo.headless = !options_.window;
    fo.skipUnchangedFrames = options_.skipUnchangedFrames;
    fo.fewerPixels = options_.fewerPixels;
    fo.artStore = options_.artStore;
    fo.shippedArt = options_.shippedArt;
    fo.ads = options_.ads;
    fo.width = options_.width;
    fo.height = options_.height;
    std::string error;
    frontEnd_ = eng::sdl::FrontEnd::create(fo, error);
    if (!frontEnd_) throw std::runtime_error("front end: " + error);
    world_ = std::make_unique<eng::World>(frontEnd_->platform(), options_.seed);
    eng::addEngineSystems(*world_);
    std::vector<std::string> errors = eng::art::loadCatalogue(content + "/art", eng::sprites(*world_));
    if (!errors.empty()) throw std::runtime_error(joined(errors));
    eng::TypeRegistry classes;
    game::registerGameClasses(classes);
    eng::SceneLibrary library = eng::SceneLibrary::read(content + "/scenes", classes);
    if (!library.errors().empty()) throw std::runtime_error(joined(library.errors()));
    // Needs both the loaded catalogue and the parsed scenes, so it comes after them and before any
    // scene is registered.
    errors = eng::art::missingFrames(library.scenes(), eng::sprites(*world_));
    if (!errors.empty()) throw std::runtime_error(joined(errors));
    library.registerAll(*world_);
    for (const auto& s : library.scenes()) scenes_.push_back(s.buildIndex());
    frontEnd_->attach(*world_);
    frontEnd_->ads().reportTo(*world_);
    // The listener captures this and writes to faults_, so a LiveGame must stay where it was
    // built.
    world_->addListener([this](const eng::Event& e) {
        if (e.type == eng::EventType::Fault) faults_.push_back(e.name);
        if (e.type == eng::EventType::Log && e.severity == eng::Severity::Error) faults_.push_back(eng::logLine(e));
    });
}

LiveGame::~LiveGame() {
    // The world goes first, while the platform it was built on still exists.
    world_.reset();
    if (frontEnd_) frontEnd_->ads().setObserver({});
}

void LiveGame::launch(int index) {
    world_->loadSceneNow(0);
    step();
    // Index 0 is already loaded and one frame in, so it is not loaded again.
    if (index != 0) world_->loadSceneNow(index);
}

void LiveGame::step() {
    if (options_.window) {
        eng::InputState ignored;  // the window's events are pumped; the pointer driver plays
        frontEnd_->poll(ignored);
    }
    eng::InputState in = pointer_.next(*world_);
    // Must come before setInput, which takes the input by move: an ad card can only claim it here.
    frontEnd_->routeAdInput(in);
    world_->setInput(std::move(in));
    world_->step(options_.dt, options_.dt);
}

void LiveGame::render() {
    frontEnd_->render(*world_, false);
    frontEnd_->present();
}

bool LiveGame::screenshot(const std::string& pngPath, std::string& error) {
    frontEnd_->render(*world_, true);
    frontEnd_->present();
    return frontEnd_->screenshot(pngPath, error);
}

// Leaves an empty list behind, so each fault is handed out once.
std::vector<std::string> LiveGame::takeFaults() { return std::exchange(faults_, {}); }

// The second field of statm is the resident size in pages: 2500 pages of 4096 bytes give 10240000.
// If the file cannot be read, the result is 0.
size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

int musicObjects(const eng::World& world) {
    int n = 0;
    world.forEachObject([&](const eng::Object& o) { n += o.get<game::BgSoundController>() != nullptr; });
    return n;
}

}  // namespace live
