#include "engine/platform/sdl/SdlFrontEnd.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/platform/headless/RecordingAudio.h"
#include "engine/platform/sdl/Color8.h"
#include "engine/platform/sdl/FontLookup.h"
#include "engine/platform/sdl/FrameDigest.h"
#include "engine/platform/sdl/MixerAudio.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/View.h"

namespace eng::sdl {

namespace {

constexpr const char* kTitle = "House Builder";
// Work done aside runs on a thread of its own; in the browser (no threads
// there) when its result is first asked for.
#ifdef __EMSCRIPTEN__
constexpr std::launch kAside = std::launch::deferred;
#else
constexpr std::launch kAside = std::launch::async;
#endif

// A press in the letterbox lands on the nearest edge of the view, and a drag
// that runs into it stays there: nothing of the world is drawn beyond it.
void keepInView(InputState& in, const View& v) {
    if (!v.letterboxed()) return;
    auto inside = [&](Vec2 p) {
        return Vec2{std::clamp(p.x, v.picture.x0, v.picture.x1),
                    std::clamp(p.y, v.height - v.picture.y1, v.height - v.picture.y0)};
    };
    in.pointer = inside(in.pointer);
    for (Touch& t : in.touches) t.position = inside(t.position);
}

}  // namespace

SdlFrontEnd::SdlFrontEnd(const FrontEndOptions& options)
    : options_(options),
      start_(std::chrono::steady_clock::now()),
      pause_(options.pauseWithoutFocus),
      cards_(ads_, options.ads) {}

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::open(const FrontEndOptions& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "options: the screen size must be positive (got " + std::to_string(options.width) + "x" +
                std::to_string(options.height) + ")";
        return nullptr;
    }
    auto fe = std::unique_ptr<SdlFrontEnd>(new SdlFrontEnd(options));
    // fontconfig reads its cache of the system's fonts (a few milliseconds)
    // while the window opens.
    if (options.fontFile.empty())
        fe->fontLookup_ = std::async(kAside, [] {
            FontLookup lookup;
            lookup.files = findTextFont(lookup.error);
            return lookup;
        });
    bool ok = options.headless ? fe->openOffscreen(error) : fe->openWindow(error);
    if (!ok || !fe->openDrawing(error)) return nullptr;
    fe->updateSize();
    return fe;
}

// Headless: no video, no audio device; SDL's software renderer draws onto a
// plain surface, which is all a screenshot needs.
bool SdlFrontEnd::openOffscreen(std::string& error) {
    libraries_ = Libraries::open(0, error);
    if (!libraries_) return false;
    // Pixels from calloc: fresh zero pages that cost nothing until a frame
    // is drawn on them (a run that draws none never touches them), where SDL
    // would clear every byte of the surface itself.
    size_t pitch = static_cast<size_t>(options_.width) * 4;
    offscreen_.reset(static_cast<Uint32*>(std::calloc(static_cast<size_t>(options_.height), pitch)));
    if (offscreen_)
        surface_ = SDL_CreateRGBSurfaceWithFormatFrom(offscreen_.get(), options_.width, options_.height, 32,
                                                      static_cast<int>(pitch), SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = std::string("renderer: cannot draw offscreen: ") + SDL_GetError();
        return false;
    }
    audio_ = std::make_unique<RecordingAudio>();
    app_ = std::make_unique<HeadlessApp>();
    return true;
}

// SDL falls back to its invisible offscreen driver when it finds no display;
// a window nobody sees is a failure, unless that driver was asked for.
bool SdlFrontEnd::displayFound(std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && name == asked) return true;
    error = "display: no display found (SDL could only start its \"" + name + "\" video driver)";
    return false;
}

bool SdlFrontEnd::openWindow(std::string& error) {
    // Windows scales the window of a program that does not say it knows the
    // display's density as a blurred bitmap; the hint must precede SDL's video.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // SDL reads the window's class and app id from these when its video starts.
    if (!options_.appId.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options_.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options_.appId.c_str(), 0);
    }
    libraries_ = Libraries::open(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
    if (!libraries_ || !displayFound(error)) return false;
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back key reaches the game
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click on the window counts
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A machine without a sound device still plays, silently.
    std::string audioError;
    auto mixer = MixerAudio::open(
        options_.soundDir, [this](const std::string& l) { report(l); }, audioError);
    mixer_ = mixer.get();
    audio_ = std::move(mixer);
    if (!audio_) {
        report(audioError + "; playing without sound");
        audio_ = std::make_unique<RecordingAudio>();
    }
    WindowSize size = windowSize();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window_) {
        error = std::string("display: cannot open a window: ") + SDL_GetError();
        return false;
    }
#ifndef __EMSCRIPTEN__
    // A player cannot make the window too small to play in; a smaller one
    // asked for (--window) is kept. The page's canvas takes the size its
    // style gives it, whatever this says.
    SDL_SetWindowMinimumSize(window_, std::min(kSmallestWindow.width, size.width),
                             std::min(kSmallestWindow.height, size.height));
#endif
    // SDL's OpenGL ES 2 renderer (the browser's) makes a shader program when a
    // frame first needs it, where its OpenGL renderer makes all twelve as it
    // opens: on a first launch, with the driver's shader cache empty, that is
    // tens of milliseconds. Where it is missing SDL falls back to the others,
    // and SDL_RENDER_DRIVER still chooses.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("renderer: cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    startPacing();
    auto app = std::make_unique<WindowApp>(window_, [this](const std::string& l) { report(l); });
    windowApp_ = app.get();
    app_ = std::move(app);
    input_.setTouchPresent(SDL_GetNumTouchDevices() > 0);
    controllers_ = std::make_unique<ControllerInput>([this](const std::string& l) { report(l); });
    return true;
}

// The display's rate, and whether presenting waits for it: an OpenGL
// context says so by its swap interval, a software renderer never waits, and
// the other renderers wait when asked to. Where it does not wait, SDL's own
// stand-in (whole-millisecond sleeps: 62.5 frames a second for 60) gives way
// to the pacer. Asked for no vsync (SDL_RENDER_VSYNC=0), nothing is paced,
// nor in the browser.
void SdlFrontEnd::startPacing() {
#ifdef __EMSCRIPTEN__
    // The browser's animation frames pace the page: a frame must never wait in it.
    return;
#endif
    const char* vsyncHint = SDL_GetHint(SDL_HINT_RENDER_VSYNC);
    if (vsyncHint && !SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE)) {
        pacer_ = FramePacer();
        return;
    }
    SDL_DisplayMode mode{};
    int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    std::string name = info.name ? info.name : "";
    bool waits = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    if (name.starts_with("opengl")) waits = SDL_GL_GetSwapInterval() != 0;
    if (!waits) SDL_RenderSetVSync(renderer_, 0);
    pacer_ = FramePacer(hz, waits);
}

// The size asked for, or a share of the display the window opens on (in
// the same units as the window's size, so that it is the same share on a
// high-density display).
WindowSize SdlFrontEnd::windowSize() const {
    WindowSize asked{options_.width, options_.height};
    SDL_Rect usable;
    if (!options_.fitDisplay || SDL_GetDisplayUsableBounds(0, &usable) != 0) return asked;
    return sensibleWindowSize({usable.w, usable.h});
}

bool SdlFrontEnd::openDrawing(std::string& error) {
    FontFiles font{options_.fontFile, {}};
    if (fontLookup_.valid()) {
        FontLookup lookup = fontLookup_.get();
        if (!lookup.files) {
            error = lookup.error;
            return false;
        }
        font = *lookup.files;
    }
    text_ = TextPainter::open(renderer_, font.regular, font.bold, error);
    if (!text_) return false;
    auto sink = [this](const std::string& l) { report(l); };
    frames_ = std::make_unique<FrameCache>(renderer_, sink, options_.artStore, options_.shippedArt);
    scene_ = std::make_unique<SceneRenderer>(renderer_, *frames_, *text_, sink, options_.fewerPixels);
    return true;
}

SdlFrontEnd::~SdlFrontEnd() {
    controllers_.reset();
    scene_.reset();
    text_.reset();
    frames_.reset();
    if (kept_) SDL_DestroyTexture(kept_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    audio_.reset();
    libraries_.reset();
}

void SdlFrontEnd::report(const std::string& line) const {
    if (world_)
        world_->logError(line);
    else
        std::fprintf(stderr, "error: %s\n", line.c_str());
}

Platform SdlFrontEnd::platform() { return {audio_.get(), app_.get(), &ads_, &ads_}; }

double SdlFrontEnd::realSeconds() const {
    auto now = paused() ? pausedAt_ : std::chrono::steady_clock::now();
    return std::chrono::duration<double>(now - start_ - pausedFor_).count();
}

// The clock and the sound follow the window: they stop as the pause begins
// and go on from there as it ends.
void SdlFrontEnd::applyPause() {
    if (paused_ == pause_.paused()) return;
    paused_ = pause_.paused();
    auto now = std::chrono::steady_clock::now();
    if (paused_)
        pausedAt_ = now;
    else
        pausedFor_ += now - pausedAt_;
    audio_->setPaused(paused_);
}

void SdlFrontEnd::idle() {
#ifndef __EMSCRIPTEN__
    constexpr int kIdleMs = 250;
    if (paused()) SDL_WaitEventTimeout(nullptr, kIdleMs);
#endif
}

void SdlFrontEnd::takeWindowNews() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) pending_.push(e);
    takeWindowEventsOnly();
    applyPause();
}

// A controller's button or stick: a key of the frame, the back key, or the
// mute. false when the frame has no room for it (it waits for the next).
bool SdlFrontEnd::takeController(const SDL_Event& e) {
    ControllerInput::Action a = controllers_->take(e);
    using Kind = ControllerInput::Action::Kind;
    if (a.kind == Kind::Mute) toggleMute();
    if (a.kind == Kind::Key) return input_.key(a.key);
    if (a.kind == Kind::Back) return input_.back();
    return true;
}

// M (and a controller's Back) mutes and unmutes the sound for this run;
// nothing of it is kept.
void SdlFrontEnd::toggleMute() {
    muted_ = !muted_;
    audio_->setMuted(muted_);
}

void SdlFrontEnd::prepareExit() {
    if (mixer_) mixer_->leaveOpenAtExit();
    frames_->trimStore();
}

void SdlFrontEnd::attach(World& world) {
    world_ = &world;
    world.setScreenSize({static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
    if (windowApp_ && windowApp_->fullScreen()) world.setFullScreen(true);
}

// The render target's size in pixels (the drawable: on a high-density
// display larger than the window's size in points).
void SdlFrontEnd::updateSize() {
    int w = options_.width, h = options_.height;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0 || ww <= 0) return;  // minimised
        density_ = static_cast<float>(w) / static_cast<float>(ww);
    }
    if (w == pixelWidth_ && h == pixelHeight_) return;
    pixelWidth_ = w;
    pixelHeight_ = h;
    if (kept_) SDL_DestroyTexture(kept_);  // made again at the new size when next asked for
    kept_ = nullptr;
    keptThisFrame_ = false;
    if (world_) world_->setScreenSize({static_cast<float>(w), static_cast<float>(h)});
}

// Makes the kept frame's texture the render target; false when the renderer
// has no target textures, and the frame then goes straight to the window.
bool SdlFrontEnd::useKeptTexture() {
    if (!kept_)
        kept_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixelWidth_, pixelHeight_);
    return kept_ && SDL_SetRenderTarget(renderer_, kept_) == 0;
}

// F11 acts on the window as it is; the world's flag then follows it, so the
// two cannot drift apart (a refused change, one the system made).
void SdlFrontEnd::toggleFullScreen() {
    windowApp_->setFullScreen(!windowApp_->fullScreen());
    if (world_) world_->setFullScreen(windowApp_->fullScreen());
}

void SdlFrontEnd::handleWindowEvent(const SDL_WindowEvent& e) {
    pause_.take(e.event);
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: updateSize(); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED: stale_ = true; break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: startPacing(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: input_.focusLost(); break;
        case SDL_WINDOWEVENT_CLOSE: windowApp_->quit(); break;
        default: break;
    }
}

WindowInput::Size SdlFrontEnd::inputSize() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float pw = static_cast<float>(pixelWidth_), ph = static_cast<float>(pixelHeight_);
    if (ww <= 0 || wh <= 0) return {pw, ph, pw, ph};
    return {static_cast<float>(ww), static_cast<float>(wh), pw, ph};
}

// While paused, only what concerns the window itself is taken (it may end
// the pause); the player's presses, moves and keys wait, in order, for the
// first frame after it (the queue keeps them bounded, as always).
void SdlFrontEnd::takeWindowEventsOnly() {
    pending_.takeOut([this](const SDL_Event& e) {
        if (e.type == SDL_QUIT)
            windowApp_->quit();
        else if (e.type == SDL_WINDOWEVENT)
            handleWindowEvent(e.window);
        else
            return false;
        return true;
    });
}

// Feeds waiting events into this frame until one has to wait for the next.
// A window that goes out of the player's sight on the way still runs this
// frame with all of them: its pause begins with the next poll (and a window
// hidden and shown again within one poll, as a window manager taking it
// over does, never pauses).
void SdlFrontEnd::takePending() {
    while (!pending_.empty()) {
        const SDL_Event& e = pending_.front();
        if (e.type == SDL_QUIT) {
            windowApp_->quit();
        } else if (e.type == SDL_WINDOWEVENT) {
            handleWindowEvent(e.window);
        } else if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            frames_->dropTextures();
            text_->dropTextures();
            stale_ = true;
            pixelWidth_ = pixelHeight_ = 0;  // the kept frame's texture is made again
            updateSize();
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            toggleFullScreen();
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_m && !e.key.repeat) {
            toggleMute();
        } else if (controllers_ && ControllerInput::handles(e)) {
            if (!takeController(e)) return;
        } else if (!input_.take(e, inputSize())) {
            return;
        }
        pending_.pop();
    }
}

bool SdlFrontEnd::poll(InputState& input) {
    if (!window_) return true;
    if (windowApp_->closed()) return false;
    pacer_.beginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pending_.push(e);
    applyPause();
    // A drag the lost focus ended is let go of in the frame the focus goes
    // (the pause begins with the next poll), or, when the window was paused
    // already, in the first frame back: the input of polls that stepped no
    // frame is kept for it.
    if (inputStepped_) input_.beginFrame();
    if (paused_) {
        takeWindowEventsOnly();
        applyPause();  // the window is back: this frame goes on where the game was
    }
    if (!paused_) takePending();
    inputStepped_ = !paused_;
    if (!input_.dropped().empty() && world_) world_->log(input_.dropped());
    input_.write(input);
    keepInView(input, view());
    playerInput_ = input;
    routeAdInput(input);
    return !windowApp_->closed();
}

size_t SdlFrontEnd::cachedArt() const { return frames_->textureCount() + text_->cachedCount(); }

View SdlFrontEnd::view() const {
    float w = static_cast<float>(pixelWidth_), h = static_cast<float>(pixelHeight_);
    if (world_) return viewOf(*world_, w, h);
    View v;
    v.width = v.picture.x1 = w;
    v.height = v.picture.y1 = h;
    return v;
}

std::optional<Vec2> SdlFrontEnd::adCloseButton() const {
    if (!cards_.cardShowing()) return std::nullopt;
    SDL_FRect r = cards_.closeButton(view(), density_);
    return Vec2{r.x + r.w / 2, static_cast<float>(pixelHeight_) - (r.y + r.h / 2)};
}

void SdlFrontEnd::routeAdInput(InputState& input) { cards_.route(input, view(), density_); }

// The digest of everything the frame puts on screen: the scene and the cards.
uint64_t SdlFrontEnd::pictureOf(const World& world, const View& view) {
    FrameDigest d;
    uint64_t scene = scene_->prepare(world, view);
    uint64_t cards = cards_.digest(view, density_);
    d.add(&scene, sizeof scene).add(&cards, sizeof cards).add(view.middle).add(view.background);
    return d.add(view.picture.x0).add(view.picture.y0).add(view.picture.x1).add(view.picture.y1).value();
}

void SdlFrontEnd::render(const World& world, bool keepForScreenshot) {
    updateSize();
    View view = viewOf(world, static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
    frames_->setPixelsPerUnit(view.pixelsPerUnit);
    keptThisFrame_ = false;
    keepFailure_.clear();
    uint64_t picture = pictureOf(world, view);
    drawnThisFrame_ = !window_ || keepForScreenshot || !options_.skipUnchangedFrames || stale_ || picture != shown_;
    if (!drawnThisFrame_) return;
    shown_ = picture;
    stale_ = false;
    ++framesDrawn_;
    if (window_ && keepForScreenshot) {
        keptThisFrame_ = useKeptTexture();
        if (!keptThisFrame_) keepFailure_ = SDL_GetError();
    }
    SDL_Color bg = color8(view.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    // Nothing of the world reaches the letterbox: the art ends at the widest and tallest view.
    const Rect& p = view.picture;
    SDL_Rect clip{static_cast<int>(p.x0), static_cast<int>(p.y0), static_cast<int>(p.width()),
                  static_cast<int>(p.height())};
    if (view.letterboxed()) SDL_RenderSetClipRect(renderer_, &clip);
    scene_->draw(view);
    if (view.letterboxed()) SDL_RenderSetClipRect(renderer_, nullptr);
    cards_.draw(renderer_, *text_, view, density_);
    if (keptThisFrame_) SDL_SetRenderTarget(renderer_, nullptr);
    rendered_ = true;
}

void SdlFrontEnd::makeArt(const World& world) {
    updateSize();
    View view = viewOf(world, static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
    frames_->setPixelsPerUnit(view.pixelsPerUnit);
    scene_->prepare(world, view);
    scene_->makeArt(view);
}

void SdlFrontEnd::present() {
    if (drawnThisFrame_) {
        if (keptThisFrame_) SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    pacer_.endFrame(drawnThisFrame_);
}

bool SdlFrontEnd::screenshot(const std::string& pngPath, std::string& error) {
    if (!rendered_) {
        error = "screenshot \"" + pngPath + "\": no frame has been rendered yet";
        return false;
    }
    if (window_ && !keptThisFrame_) {
        error = "screenshot \"" + pngPath + "\": " +
                (keepFailure_.empty() ? "the last frame went straight to the window and was not kept for it"
                                      : "the frame could not be kept in a texture: " + keepFailure_);
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        error = "screenshot \"" + pngPath + "\": " + SDL_GetError();
        return false;
    }
    if (window_) SDL_SetRenderTarget(renderer_, kept_);
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    if (window_) SDL_SetRenderTarget(renderer_, nullptr);
    std::string why;
    bool ok = read == 0 && savePng(shot, pngPath, why);
    if (!ok)
        error = "screenshot \"" + pngPath +
                "\": " + (read == 0 ? why : "cannot read the frame: " + std::string(SDL_GetError()));
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace eng::sdl
