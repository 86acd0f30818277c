#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/PointerDriver.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/FrontEnd.h"

namespace live {

// The whole game as the executable runs it headless: the SDL front end
// (offscreen renderer, recording audio, test ads with their cards), the
// game's classes, the art catalogue and every scene of the content folder,
// stepped frame by frame with a pointer driven in world units. For the
// sweeps that play the game for hours (the monkey, the soak), for making
// the rasters the game ships (tools/artraster), and, in a window, for
// comparing what the window's ways of drawing show.
class LiveGame {
public:
    struct Options {
        uint64_t seed = 1;
        bool ads = true;  // draw the test-ad cards, which take the input while they show
        int width = 1280, height = 720;
        float dt = 1.0f / 60.0f;                              // game seconds per frame
        std::string content;                                  // default: the source tree's content folder
        bool window = false;                                  // a real window (it needs a display); else headless
        bool skipUnchangedFrames = true, fewerPixels = true;  // the window's (FrontEndOptions)
        std::string artStore;    // where rasters made are kept (FrontEndOptions); empty: nowhere
        std::string shippedArt;  // rasters to take instead of making them (FrontEndOptions)
    };

    // Throws std::runtime_error naming every fault of the content.
    explicit LiveGame(Options options);
    ~LiveGame();

    eng::World& world() { return *world_; }
    eng::sdl::FrontEnd& frontEnd() { return *frontEnd_; }
    eng::PointerDriver& pointer() { return pointer_; }
    float dt() const { return options_.dt; }

    // Arrives at build index `index` as `--scene` does: the menu runs its
    // first frame, then `index` loads.
    void launch(int index);
    // One frame: the pointer's input (taken by an ad card while one shows), the step.
    void step();
    void render();  // draws the current frame offscreen, as a screenshot would
    // Makes the art the current frame would draw, drawing nothing.
    void makeArt() { frontEnd_->makeArt(*world_); }
    // Draws the current frame as --screenshot does and saves it as a PNG;
    // false and why when it could not.
    bool screenshot(const std::string& pngPath, std::string& error);

    // The build indexes of the content's scenes, in order.
    const std::vector<int>& scenes() const { return scenes_; }
    // The text of every fault and error line since the last call.
    std::vector<std::string> takeFaults();

private:
    Options options_;
    std::unique_ptr<eng::sdl::FrontEnd> frontEnd_;
    std::unique_ptr<eng::World> world_;
    eng::PointerDriver pointer_;
    std::vector<int> scenes_;
    std::vector<std::string> faults_;
};

// The content folder of the source tree, and the tests folder.
std::string contentDir();
std::string testsDir();

// Resident memory of this process, bytes.
size_t residentBytes();

// Objects with a music keeper that are alive now.
int musicObjects(const eng::World& world);

}  // namespace live
