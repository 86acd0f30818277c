#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>

#include "SdlTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/platform/headless/RecordingAudio.h"
#include "engine/platform/sdl/Browser.h"
#include "engine/platform/sdl/SdlFrontEnd.h"
#include "engine/runtime/EngineSystems.h"

using namespace eng;
using namespace sdltest;

namespace {

// A window front end: on a display (xvfb-run gives one) a real window;
// without one, SDL's offscreen video driver asked for by name. The audio
// driver is the given one while the front end opens, then dummy again.
std::unique_ptr<sdl::FrontEnd> openWindow(int width, int height, std::string& error,
                                          const char* audioDriver = "dummy") {
    bool display = std::getenv("DISPLAY") != nullptr;
    if (!display) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    sdl::FrontEndOptions o;
    o.width = width;
    o.height = height;
    auto fe = sdl::FrontEnd::create(o, error);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!display) unsetenv("SDL_VIDEODRIVER");
    return fe;
}

TEST(HeadlessFrontEnd, NeedsNoDisplayAndRecordsSoundAndLinks) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);  // any use of video would fail
    Stage stage;
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(stage.frontEnd);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    Platform p = stage.frontEnd->platform();
    auto* audio = dynamic_cast<RecordingAudio*>(p.audio);
    ASSERT_TRUE(audio);
    EXPECT_EQ(p.ads, static_cast<AdsSdk*>(&stage.frontEnd->ads()));

    stage.attach();
    EXPECT_EQ(stage.world->screenSize(), (Vec2{960, 640}));
    Object& o = stage.world->create("horn");
    auto& src = o.add<AudioSource>();
    src.clip = "click";
    src.play();
    ASSERT_EQ(audio->calls().size(), 1u);
    EXPECT_EQ(audio->calls()[0].clip, "click");

    stage.world->openUrl("market://details?id=x");
    auto* app = dynamic_cast<HeadlessApp*>(p.app);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->urls, std::vector<std::string>{"market://details?id=x"});

    InputState in;
    in.pointerDown = true;
    EXPECT_TRUE(stage.frontEnd->poll(in));
    EXPECT_TRUE(in.pointerDown);  // headless: input untouched
}

TEST(HeadlessFrontEnd, BadOptionsAndFontsFailWithAMessage) {
    sdl::FrontEndOptions o;
    o.headless = true;
    o.width = 0;
    std::string error;
    EXPECT_FALSE(sdl::FrontEnd::create(o, error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;

    o.width = 64;
    o.fontFile = "/nowhere/font.ttf";
    error.clear();
    EXPECT_FALSE(sdl::FrontEnd::create(o, error));
    EXPECT_NE(error.find("font"), std::string::npos) << error;
    EXPECT_NE(error.find("/nowhere/font.ttf"), std::string::npos) << error;
}

TEST(HeadlessFrontEnd, ScreenshotNeedsAFrameAndAWritablePath) {
    Stage stage;
    std::string error;
    EXPECT_FALSE(stage.frontEnd->screenshot((stage.dir.path() / "early.png").string(), error));
    EXPECT_NE(error.find("early.png"), std::string::npos) << error;
    stage.frontEnd->render(*stage.world, true);
    error.clear();
    EXPECT_FALSE(stage.frontEnd->screenshot("/nonexistent-folder/x.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

TEST(HeadlessFrontEnd, ABrokenArtFileIsReportedAtAttachAndDrawsNothing) {
    Stage stage;
    std::string bad = stage.dir.write("broken.svg", "<svg nonsense").string();
    eng::sprites(*stage.world).add({"t/broken", {1, 1}, {0.5f, 0.5f}, bad});
    stage.attach();
    ASSERT_EQ(stage.log.size(), 1u);
    EXPECT_NE(stage.log[0].find(bad), std::string::npos) << stage.log[0];
    Object& o = stage.world->create("b");
    o.add<Sprite>().setFrame("t/broken");
    auto shot = stage.shoot();
    EXPECT_EQ(shot->at(480, 320), kBlack);
    EXPECT_EQ(stage.log.size(), 1u);
}

// The window path: without any display it fails with a message naming it.
TEST(WindowFrontEnd, FailsCleanlyWithoutADisplay) {
    const char* shown = std::getenv("DISPLAY");
    std::string display = shown ? shown : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::FrontEndOptions o;
    std::string error;
    auto fe = sdl::FrontEnd::create(o, error);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_FALSE(fe);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
}

// The window opens, draws straight into itself, takes a screenshot of a
// frame kept for it (after presenting) and of no other, and closes when the
// game quits.
TEST(WindowFrontEnd, OpensDrawsAndClosesOnQuit) {
    testsupport::ScratchFolder dir;
    std::string error;
    auto fe = openWindow(640, 360, error);
    ASSERT_TRUE(fe) << error;
    World world(fe->platform());
    addEngineSystems(world);
    eng::sprites(world).add(
        {"t/white", {1, 1}, {0.5f, 0.5f}, dir.write("white.svg", svg(100, 100, "#ffffff")).string()});
    fe->attach(world);
    EXPECT_EQ(world.screenSize().y, 360);  // no high-density display under a virtual one
    Object& cam = world.create("Main Camera");
    cam.setPosition({0, 0, -10});
    cam.add<Camera>();
    world.create("square").add<Sprite>().setFrame("t/white");
    InputState in;
    EXPECT_TRUE(fe->poll(in));
    std::string file = (dir.path() / "w.png").string();
    fe->render(world, false);
    fe->present();
    EXPECT_FALSE(fe->screenshot(file, error));
    EXPECT_NE(error.find("w.png\": the last frame went straight to the window"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file));
    fe->render(world, true);
    fe->present();
    ASSERT_TRUE(fe->screenshot(file, error)) << error;
    Png shot(file);
    EXPECT_EQ(shot.width(), 640);
    EXPECT_EQ(shot.at(320, 180), kWhite);
    EXPECT_EQ(shot.at(20, 20), kBlack);

    world.quit();
    EXPECT_FALSE(fe->poll(in));
}

// A window's copies (on a GPU renderer, batched per texture) land where the
// software renderer puts them: turned, mirrored, tinted, faded and opaque
// ones, in the order drawn.
TEST(WindowFrontEnd, TurnedMirroredAndTintedCopiesLandAsDrawn) {
    testsupport::ScratchFolder dir;
    std::string error;
    auto fe = openWindow(640, 360, error);
    ASSERT_TRUE(fe) << error;
    World world(fe->platform());
    addEngineSystems(world);
    std::string halves =
        "<rect x=\"0\" y=\"0\" width=\"50\" height=\"100\" fill=\"#ff0000\"/>"
        "<rect x=\"50\" y=\"0\" width=\"50\" height=\"100\" fill=\"#0000ff\"/>";
    eng::sprites(world).add({"t/halves", {1, 1}, {0.5f, 0.5f}, dir.write("h.svg", svg(100, 100, "", halves)).string()});
    eng::sprites(world).add(
        {"t/bar", {1.6f, 0.4f}, {0.5f, 0.5f}, dir.write("b.svg", svg(160, 40, "#ffffff")).string()});
    fe->attach(world);
    Object& cam = world.create("Main Camera");
    cam.setPosition({0, 0, -10});
    cam.add<Camera>().orthoSize = 1.8f;  // 100 pixels a unit, the origin at 320, 180
    auto place = [&](const char* name, const char* frame, Vec3 at) -> Sprite& {
        Object& o = world.create(name);
        o.setPosition(at);
        Sprite& s = o.add<Sprite>();
        s.setFrame(frame);
        return s;
    };
    place("plain", "t/halves", {-2, 0, 0});
    place("mirrored", "t/halves", {0, 0, 0}).flipX = true;
    place("turned", "t/bar", {2, 0, 0});
    world.find("turned").setEulerAngles({0, 0, 90});
    place("tinted", "t/bar", {0, 1.2f, 0}).color = {0, 1, 0, 1};
    place("faded", "t/bar", {0, -1.2f, 0}).color = {1, 1, 1, 0.5f};
    place("solid", "t/bar", {2.2f, -1.2f, 0});                      // the same opaque art next, drawn without blending
    place("over", "t/halves", {-2, 0.4f, 0}).color = {1, 1, 1, 1};  // later in order: on top of "plain"
    InputState in;
    EXPECT_TRUE(fe->poll(in));
    fe->render(world, true);
    fe->present();
    std::string file = (dir.path() / "w.png").string();
    ASSERT_TRUE(fe->screenshot(file, error)) << error;
    Png shot(file);
    struct Probe {
        int x, y;
        Rgba want;
        const char* what;
    };
    const Rgba kGrey{128, 128, 128, 255}, kGreen{0, 255, 0, 255};
    for (const Probe& p : std::vector<Probe>{{100, 200, kRed, "plain, left half"},
                                             {140, 200, kBlue, "plain, right half"},
                                             {100, 160, kRed, "the later copy, over the first"},
                                             {300, 180, kBlue, "mirrored, left half"},
                                             {340, 180, kRed, "mirrored, right half"},
                                             {520, 110, kWhite, "turned upright, above its pivot"},
                                             {580, 180, kBlack, "turned, no longer wide"},
                                             {320, 60, kGreen, "tinted"},
                                             {320, 300, kGrey, "faded"},
                                             {540, 300, kWhite, "solid, after the faded copy"}}) {
        Rgba got = shot.at(p.x, p.y);
        EXPECT_LE(std::abs(got.r - p.want.r) + std::abs(got.g - p.want.g) + std::abs(got.b - p.want.b), 6)
            << p.what << " at " << p.x << "," << p.y << ": " << got;
    }
}

// F11 toggles the window's full screen, and the world's flag follows it:
// after the game or the system changed it, F11 still turns it over.
TEST(WindowFrontEnd, F11TogglesFullScreenAndTheWorldFollows) {
    std::string error;
    auto fe = openWindow(320, 180, error);
    ASSERT_TRUE(fe) << error;
    World world(fe->platform());
    addEngineSystems(world);
    fe->attach(world);
    auto pressF11 = [&] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
        InputState in;
        EXPECT_TRUE(fe->poll(in));
    };
    pressF11();
    EXPECT_TRUE(world.fullScreen());
    pressF11();
    EXPECT_FALSE(world.fullScreen());
    pressF11();
    world.setFullScreen(false);  // the main menu asks for a window
    EXPECT_FALSE(world.fullScreen());
    pressF11();
    EXPECT_TRUE(world.fullScreen());

    SDL_Window* window = dynamic_cast<sdl::SdlFrontEnd&>(*fe).window();
    ASSERT_TRUE(window);
    SDL_SetWindowFullscreen(window, 0);  // the system takes the window out of full screen
    pressF11();
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_TRUE(world.fullScreen());
    pressF11();
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_FALSE(world.fullScreen());
}

// The window's queue, end to end: a NaN touch is dropped with its log line,
// and a storm of 3000 clicks pushed between two frames leaves the next real
// click to the frame after.
TEST(WindowFrontEnd, ImpossibleTouchesAreDroppedAndStormsDoNotQueue) {
    std::string error;
    auto fe = openWindow(320, 180, error);
    ASSERT_TRUE(fe) << error;
    World world(fe->platform());
    addEngineSystems(world);
    fe->attach(world);
    std::vector<std::string> log;
    world.addListener([&](const Event& e) {
        if (e.type == EventType::Log) log.push_back(e.name);
    });
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.x = std::numeric_limits<float>::quiet_NaN();
    touch.tfinger.y = 0.5f;
    SDL_PushEvent(&touch);
    InputState in;
    ASSERT_TRUE(fe->poll(in));
    EXPECT_FALSE(in.pointerDown);
    EXPECT_TRUE(in.touches.empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("window input: a pointer at (nan, ", 0), 0u) << log[0];

    auto click = [](int x) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = 50;
            SDL_PushEvent(&e);
        }
    };
    for (int i = 0; i < 3000; ++i) click(10);
    click(200);
    int frames = 0;
    do {
        ASSERT_TRUE(fe->poll(in));
        ++frames;
    } while (!(in.pointerDown && in.pointer.x > 100) && frames < 100);
    EXPECT_LE(frames, 2) << "frames until the real click was seen";
}

// A machine without a sound device still gets its window: the game plays
// silently and says why once.
TEST(WindowFrontEnd, PlaysSilentlyWithoutASoundDevice) {
    std::string error;
    auto fe = openWindow(320, 180, error, "no-such-audio-driver");
    ASSERT_TRUE(fe) << error;
    EXPECT_NE(dynamic_cast<RecordingAudio*>(fe->platform().audio), nullptr);
}

// Minimised, the front end's clock stands still and its sound holds; the
// player's presses wait for the first frame after the pause. The pause begins
// with the poll after the window's news, so the frame of that poll still
// gets what came before it. M mutes and unmutes.
TEST(WindowFrontEnd, PausesItsClockAndSoundWhileAwayAndKeepsThePlayersPresses) {
    std::string error;
    auto fe = openWindow(320, 180, error, "no-such-audio-driver");  // a recording audio device
    ASSERT_TRUE(fe) << error;
    auto* audio = dynamic_cast<RecordingAudio*>(fe->platform().audio);
    ASSERT_TRUE(audio);
    World world(fe->platform());
    addEngineSystems(world);
    fe->attach(world);
    SDL_Window* window = dynamic_cast<sdl::SdlFrontEnd&>(*fe).window();
    auto push = [&](SDL_Event e) {
        e.window.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&e);
    };
    auto windowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    };
    auto button = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;
        e.button.y = 50;
        push(e);
    };
    InputState in;
    ASSERT_TRUE(fe->poll(in));
    EXPECT_FALSE(fe->paused());

    button(SDL_MOUSEBUTTONDOWN);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(fe->poll(in));
    EXPECT_TRUE(in.pointerDown) << "the press before the news is this frame's";
    EXPECT_FALSE(fe->paused()) << "the pause begins with the next poll";
    ASSERT_TRUE(fe->poll(in));
    EXPECT_TRUE(fe->paused());
    EXPECT_TRUE(audio->paused());
    double before = fe->realSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    fe->idle();  // no news: waits, then returns
    EXPECT_EQ(fe->realSeconds(), before) << "the clock stands still";

    button(SDL_MOUSEBUTTONUP);
    button(SDL_MOUSEBUTTONDOWN);
    ASSERT_TRUE(fe->poll(in));
    EXPECT_TRUE(fe->paused());
    EXPECT_FALSE(in.pointerUp || in.pointerDown) << "presses wait while away";
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(fe->poll(in));
    EXPECT_FALSE(fe->paused());
    EXPECT_FALSE(audio->paused());
    EXPECT_TRUE(in.pointerUp) << "the release that waited comes in the first frame back";
    ASSERT_TRUE(fe->poll(in));
    EXPECT_TRUE(in.pointerDown) << "and the press after it in the next";
    EXPECT_LT(fe->realSeconds() - before, 0.05) << "the clock went on from where it stood";

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(fe->poll(in));
    ASSERT_TRUE(fe->poll(in));
    EXPECT_TRUE(fe->paused()) << "behind another window";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(fe->poll(in));
    EXPECT_FALSE(fe->paused());

    auto pressM = [&] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_m;
        push(e);
        EXPECT_TRUE(fe->poll(in));
    };
    pressM();
    EXPECT_TRUE(audio->muted());
    pressM();
    EXPECT_FALSE(audio->muted());
}

// The page hidden, left or come back to reaches the game as a window hidden
// and shown, between frames too: the same pause as a minimised window's.
TEST(WindowFrontEnd, ThePageHiddenOrLeftPausesAtOnceAndGoesOn) {
    std::string error;
    auto fe = openWindow(320, 180, error);
    ASSERT_TRUE(fe) << error;
    World world(fe->platform());
    addEngineSystems(world);
    fe->attach(world);
    InputState in;
    ASSERT_TRUE(fe->poll(in));
    sdl::pushPageShown(false);
    fe->takeWindowNews();
    EXPECT_TRUE(fe->paused()) << "at once, without a frame's poll";
    double stopped = fe->realSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(fe->realSeconds(), stopped);
    sdl::pushPageShown(true);
    fe->takeWindowNews();
    EXPECT_FALSE(fe->paused());
    sdl::pushPageShown(false);
    ASSERT_TRUE(fe->poll(in));
    ASSERT_TRUE(fe->poll(in));
    EXPECT_TRUE(fe->paused()) << "and through a frame's poll";
    sdl::pushPageShown(true);
    ASSERT_TRUE(fe->poll(in));
    EXPECT_FALSE(fe->paused());
}

}  // namespace

namespace {

// --fullscreen: the window opens covering the display, and the world knows it.
TEST(WindowFrontEnd, OpensFullScreenWhenAsked) {
    bool display = std::getenv("DISPLAY") != nullptr;
    if (!display) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::FrontEndOptions o;
    o.fullScreen = true;
    std::string error;
    auto fe = sdl::FrontEnd::create(o, error);
    if (!display) unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(fe) << error;
    World world(fe->platform());
    addEngineSystems(world);
    fe->attach(world);
    EXPECT_TRUE(world.fullScreen());
}

// A window wider than 21:9: a finger that goes down in the bar beside the
// view lands on the view's edge, and so does one dragged into the other bar.
TEST(WindowFrontEnd, ATouchInTheLetterboxLandsOnTheViewsEdge) {
    std::string error;
    auto fe = openWindow(1600, 400, error);
    ASSERT_TRUE(fe) << error;
    World world(fe->platform());
    addEngineSystems(world);
    fe->attach(world);
    world.create("Main Camera").add<Camera>();
    ASSERT_EQ(world.screenSize(), (Vec2{1600, 400}));  // the picture: 933 x 400 from x 333
    auto finger = [&](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
        InputState in;
        EXPECT_TRUE(fe->poll(in));
        return in;
    };
    InputState in = finger(SDL_FINGERDOWN, 0.025f, 0.25f);
    EXPECT_TRUE(in.pointerDown);
    EXPECT_FLOAT_EQ(in.pointer.x, 333);
    EXPECT_FLOAT_EQ(in.pointer.y, 300);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_FLOAT_EQ(in.touches[0].position.x, 333);
    in = finger(SDL_FINGERMOTION, 0.99f, 0.5f);
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_FLOAT_EQ(in.touches[0].position.x, 1266);
    EXPECT_FLOAT_EQ(in.pointer.x, 1266);
}

}  // namespace
