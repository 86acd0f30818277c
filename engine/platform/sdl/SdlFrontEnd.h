#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "engine/ads/TestAds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/platform/sdl/AdCards.h"
#include "engine/platform/sdl/ControllerInput.h"
#include "engine/platform/sdl/FontLookup.h"
#include "engine/platform/sdl/FrameCache.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/FrontEnd.h"
#include "engine/platform/sdl/Libraries.h"
#include "engine/platform/sdl/PendingEvents.h"
#include "engine/platform/sdl/SceneRenderer.h"
#include "engine/platform/sdl/TextPainter.h"
#include "engine/platform/sdl/View.h"
#include "engine/platform/sdl/WindowApp.h"
#include "engine/platform/sdl/WindowInput.h"
#include "engine/platform/sdl/WindowPause.h"
#include "engine/platform/sdl/WindowSize.h"

namespace eng::sdl {

class MixerAudio;

// The front end on SDL2: a window with a vsync renderer, the mixer and the
// window's input; or, headless, a software renderer drawing onto a surface,
// a recording audio device and an application that only remembers. A window
// frame is drawn straight into the window's back buffer; only a frame kept
// for a screenshot goes through a texture of the window's size. A window
// frame whose picture is the one on screen already is not drawn; the frames
// keep the display's rate (FramePacer) whether or not presenting waits for it.
class SdlFrontEnd : public FrontEnd {
public:
    static std::unique_ptr<SdlFrontEnd> open(const FrontEndOptions& options, std::string& error);
    ~SdlFrontEnd() override;

    Platform platform() override;
    TestAds& ads() override { return ads_; }
    void attach(World& world) override;
    bool poll(InputState& input) override;
    void render(const World& world, bool keepForScreenshot) override;
    void present() override;
    long framesDrawn() const override { return framesDrawn_; }
    void makeArt(const World& world) override;
    bool screenshot(const std::string& pngPath, std::string& error) override;
    double realSeconds() const override;
    bool paused() const override { return paused_; }
    void idle() override;
    void takeWindowNews() override;
    void prepareExit() override;
    void routeAdInput(InputState& input) override;
    bool adCardShowing() const override { return cards_.cardShowing(); }
    std::optional<Vec2> adCloseButton() const override;
    const InputState& playerInput() const override { return playerInput_; }
    size_t cachedArt() const override;

    SDL_Window* window() const { return window_; }  // nullptr headless

private:
    explicit SdlFrontEnd(const FrontEndOptions& options);
    bool openWindow(std::string& error);
    static bool displayFound(std::string& error);
    bool openOffscreen(std::string& error);
    bool openDrawing(std::string& error);
    WindowSize windowSize() const;
    void report(const std::string& line) const;
    void updateSize();
    bool useKeptTexture();
    void handleWindowEvent(const SDL_WindowEvent& e);
    void toggleFullScreen();
    void toggleMute();
    bool takeController(const SDL_Event& e);
    void applyPause();
    void takeWindowEventsOnly();
    void takePending();
    void startPacing();
    uint64_t pictureOf(const World& world, const View& view);
    WindowInput::Size inputSize() const;
    View view() const;  // the main camera's view on the render target now

    struct FontLookup {
        std::optional<FontFiles> files;
        std::string error;
    };

    FrontEndOptions options_;
    std::future<FontLookup> fontLookup_;  // the texts' font, looked up while the window opens
    std::chrono::steady_clock::time_point start_;
    WindowPause pause_;    // what the window says
    bool paused_ = false;  // what the game goes by: a pause begins with the poll after the news
    // The last poll's input went into a frame: the next poll starts a new
    // frame's input. A poll while paused steps nothing, so what it took (a
    // release owed to a lost focus) waits for the first frame back.
    bool inputStepped_ = true;
    std::chrono::steady_clock::time_point pausedAt_;   // when the pause under way began
    std::chrono::steady_clock::duration pausedFor_{};  // the pauses before it, together
    bool muted_ = false;                               // M, for this run
    std::unique_ptr<Libraries> libraries_;
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<Application> app_;
    WindowApp* windowApp_ = nullptr;  // app_, when there is a window
    TestAds ads_;
    AdCards cards_;
    MixerAudio* mixer_ = nullptr;  // audio_, when it is the device's mixer
    SDL_Window* window_ = nullptr;
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<Uint32[], Free> offscreen_;  // headless: the surface's pixels
    SDL_Surface* surface_ = nullptr;             // headless: what is drawn on
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* kept_ = nullptr;  // window: the frame kept for a screenshot (made when first asked for)
    bool keptThisFrame_ = false;   // the last frame was drawn into kept_
    std::string keepFailure_;      // why the last frame asked for could not be kept
    std::unique_ptr<FrameCache> frames_;
    std::unique_ptr<TextPainter> text_;
    std::unique_ptr<SceneRenderer> scene_;
    WindowInput input_;
    std::unique_ptr<ControllerInput> controllers_;  // a window's game controllers
    PendingEvents pending_;                         // events that wait for the next frame
    InputState playerInput_;                        // the last poll's input before the cards took it
    int pixelWidth_ = 0, pixelHeight_ = 0;
    float density_ = 1;
    bool rendered_ = false;  // a frame has been drawn (headless: the surface holds it)
    bool drawnThisFrame_ = false;
    bool stale_ = true;   // what the window shows must be drawn again (first shown, exposed, lost)
    uint64_t shown_ = 0;  // the digest of the picture the window shows
    long framesDrawn_ = 0;
    FramePacer pacer_;
    World* world_ = nullptr;
};

}  // namespace eng::sdl
