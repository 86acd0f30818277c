#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/TestAds.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"

namespace eng::sdl {

struct FrontEndOptions {
    bool headless = false;           // no window, no audio device: an offscreen software surface for screenshots
    int width = 1280, height = 720;  // window (or offscreen surface) size in pixels
    // A window of a sensible share of the display instead of width x height
    // (sensibleWindowSize); headless, nothing changes.
    bool fitDisplay = false;
    bool fullScreen = false;  // the window opens full screen (the desktop's size)
    bool ads = false;         // draw the test advertisement cards (banner, interstitial)
    std::string soundDir;     // folder of the generated WAV files (build/content/sounds)
    std::string fontFile;     // a TTF; default: DejaVu Sans, found through fontconfig (FontLookup.h)
    std::string artStore;     // a folder that keeps rasterised art between runs; empty: none
    // The window's class (X11 WM_CLASS) and app id (Wayland): the desktop
    // entry's id, so that the desktop finds the window's entry and icon.
    // Empty: SDL's own (the executable's name). SDL_VIDEO_X11_WMCLASS and
    // SDL_VIDEO_WAYLAND_WMCLASS in the environment win over it.
    std::string appId;
    // Whether the window pauses when another window takes the focus (it
    // pauses minimised or hidden either way): not for a demonstration that
    // plays itself while nobody is at the keyboard.
    bool pauseWithoutFocus = true;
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
    // Draws the frame: in a window straight into its back buffer, headless
    // onto the offscreen surface. A window keeps the frame for screenshot()
    // only when `keepForScreenshot` says so: that frame is drawn into a
    // texture, which present() then copies to the window.
    virtual void render(const World& world, bool keepForScreenshot) = 0;
    virtual void present() = 0;
    // Writes the last rendered frame as a PNG; in a window, only a frame that was kept.
    virtual bool screenshot(const std::string& pngPath, std::string& error) = 0;
    // The real clock since creation, in seconds; it stands still while the
    // game is paused, so that the game goes on where it was.
    virtual double realSeconds() const = 0;
    // Whether the window is minimised, hidden (the page: its tab hidden or
    // left) or without focus: the game then steps no frames, and its real
    // clock and its sound wait until it is back. poll() notices; headless: never.
    virtual bool paused() const = 0;
    // While paused: waits until the window has news or a quarter of a second
    // has passed, so that a paused game costs next to nothing. The page
    // returns at once: its frames come from the browser.
    virtual void idle() = 0;
    // Takes the window's news now, between frames: a pause begins or ends at
    // once. For the page, whose frames stop while the browser hides it, so
    // that no poll would see it hidden; the player's input waits for the
    // next poll.
    virtual void takeWindowNews() = 0;
    // The process ends right after this: the sound stops now, the art kept
    // on disk is trimmed to its bound, and the audio device is left for the
    // system to close, so that the exit does not wait for the audio thread
    // to play out its buffer.
    virtual void prepareExit() = 0;

    // While a test-ad card (interstitial, video) shows, it takes the pointer:
    // a release on its close button or the back key closes it, and the game
    // sees no pointer, touch or back key. poll() applies this to the window's
    // input; a driver that feeds scripted input applies it to that too.
    // Applying it twice to the same input changes nothing more.
    virtual void routeAdInput(InputState& input) = 0;
    // Whether a test-ad card covers the game now (and takes its input).
    virtual bool adCardShowing() const = 0;
    // The middle of the showing card's close button, in pixels from the
    // bottom-left (as the input's pointer); nothing while no card shows.
    virtual std::optional<Vec2> adCloseButton() const = 0;
    // The window's input of the coming frame as poll() read it, before a card
    // took it: what the player did. Headless: nothing.
    virtual const InputState& playerInput() const = 0;
    // Textures, text blocks and fonts the drawing keeps now: the art cache,
    // which must not grow over a long run.
    virtual size_t cachedArt() const = 0;
};

}  // namespace eng::sdl
