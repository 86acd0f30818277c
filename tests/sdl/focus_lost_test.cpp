// The window loses the focus while a piece is held (a call comes in, the
// parent switches apps): the drag ends as a release, for the mouse and for a
// finger, so nothing stays stuck to the cursor or frozen mid-air, and the
// next press is a press again. (Named for the window tests: they run in a
// real window under xvfb-run, and without the leak check.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/platform/sdl/SdlFrontEnd.h"
#include "engine/runtime/EngineSystems.h"

using namespace eng;

namespace {

// Notes each pointer moment it hears.
class Moments : public Bound<Moments> {
public:
    static constexpr const char* className = "Moments";
    static void bind(Binder<Moments>&) {}
    void onPointerDown() override { heard.emplace_back("down"); }
    void onPointerUp() override { heard.emplace_back("up"); }
    std::vector<std::string> heard;
};

class WindowFrontEndFocusLost : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sdl::FrontEndOptions o;
        o.width = 320;
        o.height = 180;
        std::string error;
        fe = sdl::FrontEnd::create(o, error);
        ASSERT_TRUE(fe) << error;
        world = std::make_unique<World>(fe->platform());
        addEngineSystems(*world);
        fe->attach(*world);
        world->create("Main Camera").setPosition({0, 0, -10});
        world->find("Main Camera").add<Camera>();
        Object& piece = world->create("piece");
        piece.add<Collider>().size = {2, 2, 0.2f};
        moments = &piece.add<Moments>();
    }
    void TearDown() override {
        world.reset();
        fe.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    void push(SDL_Event e) {
        if (e.type == SDL_WINDOWEVENT)
            e.window.windowID = SDL_GetWindowID(dynamic_cast<sdl::SdlFrontEnd&>(*fe).window());
        SDL_PushEvent(&e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    // One frame: the window's input, then the world's step.
    InputState frame() {
        InputState in;
        EXPECT_TRUE(fe->poll(in));
        world->setInput(in);
        world->step(1.0f / 60);
        return in;
    }
    // The focus goes and comes back; what was held is let go in the frame it goes.
    void loseTheFocus() {
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        InputState in = frame();
        EXPECT_FALSE(in.pointerHeld) << "nothing is held once the focus is gone";
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        frame();
        frame();
    }

    std::unique_ptr<sdl::FrontEnd> fe;
    std::unique_ptr<World> world;
    Moments* moments = nullptr;
};

TEST_F(WindowFrontEndFocusLost, TheMouseDragEndsAsAReleaseAndTheNextClickPresses) {
    auto button = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 160;  // the middle of the window: on the piece
        e.button.y = 90;
        push(e);
    };
    button(SDL_MOUSEBUTTONDOWN);
    frame();
    frame();
    EXPECT_EQ(moments->heard, (std::vector<std::string>{"down"}));
    loseTheFocus();
    EXPECT_EQ(moments->heard, (std::vector<std::string>{"down", "up"})) << "let go when the focus went";
    button(SDL_MOUSEBUTTONUP);  // the button comes up later, elsewhere: nothing more
    frame();
    button(SDL_MOUSEBUTTONDOWN);
    frame();
    EXPECT_EQ(moments->heard, (std::vector<std::string>{"down", "up", "down"})) << "the next click presses";
}

TEST_F(WindowFrontEndFocusLost, AFingersDragEndsAsAReleaseAndTheNextTouchPresses) {
    auto finger = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        push(e);
    };
    finger(SDL_FINGERDOWN, 3);
    frame();
    frame();
    EXPECT_EQ(moments->heard, (std::vector<std::string>{"down"}));
    loseTheFocus();
    EXPECT_EQ(moments->heard, (std::vector<std::string>{"down", "up"})) << "the cancelled touch let go";
    finger(SDL_FINGERDOWN, 4);
    frame();
    EXPECT_EQ(moments->heard, (std::vector<std::string>{"down", "up", "down"})) << "the next touch presses";
}

}  // namespace
