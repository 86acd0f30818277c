#pragma once

#include <memory>
#include <string>

#include "engine/ads/TestAds.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace eng::sdl {

struct FrontEndOptions {
    bool headless = false;           // no window, no audio device: an offscreen software surface for screenshots
    int width = 1280, height = 720;  // window (or offscreen surface) size in pixels
    bool ads = true;                 // draw the test advertisement cards (banner, interstitial)
    std::string soundDir;            // folder of the generated WAV files (build/content/sounds)
    std::string fontFile;            // a TTF; default: DejaVu Sans from fonts-dejavu-core
};

// The desktop (and offscreen) host of a World: window, renderer, mixer,
// application services and the test-mode ads. No SDL type leaves this folder.
class FrontEnd {
public:
    // nullptr and a one-line message (naming what failed: display, renderer, audio, font) on failure.
    static std::unique_ptr<FrontEnd> create(const FrontEndOptions& options, std::string& error);
    virtual ~FrontEnd() = default;
    // Audio device (SDL_mixer, or a recorder when headless), application (quit, open URL via SDL_OpenURL, full
    // screen, orientation, cursor), the test-mode ads SDK.
    virtual Platform platform() = 0;
    virtual TestAds& ads() = 0;
    // Screen size, pixel density; the art is in sprites(world) (filled by the art catalogue).
    virtual void attach(World& world) = 0;
    // Pumps window events into the next frame's input; false once the window was closed. Headless: always true,
    // input untouched.
    virtual bool poll(InputState& input) = 0;
    virtual void render(const World& world) = 0;  // draw the frame (also headless, onto the offscreen surface)
    virtual void present() = 0;
    virtual bool screenshot(const std::string& pngPath, std::string& error) = 0;  // the last rendered frame
    virtual double realSeconds() const = 0;                                       // real clock since creation

    // While a test-ad card (interstitial, video) shows, it takes the pointer:
    // a release on its close button or the back key closes it, and the game
    // sees no pointer, touch or back key. poll() applies this to the window's
    // input; a driver that feeds scripted input applies it to that too.
    // Applying it twice to the same input changes nothing more.
    virtual void routeAdInput(InputState& input) = 0;
    // Whether a test-ad card covers the game now (and takes its input).
    virtual bool adCardShowing() const = 0;
    // Textures, text blocks and fonts the drawing keeps now: the art cache,
    // which must not grow over a long run.
    virtual size_t cachedArt() const = 0;
};

}  // namespace eng::sdl
