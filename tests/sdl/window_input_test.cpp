#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "engine/platform/sdl/ControllerInput.h"
#include "engine/platform/sdl/PendingEvents.h"
#include "engine/platform/sdl/WindowInput.h"

using namespace eng;
using sdl::WindowInput;
using ::testing::EndsWith;
using ::testing::StartsWith;

namespace {

// A window of 640 x 360 points drawn at 1280 x 720 pixels (a density of 2).
const WindowInput::Size kSize{640, 360, 1280, 720};

// Motion and button data lie in different members of SDL's event union, so the type decides which
// is filled. Coordinates are window points with y growing downwards.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Positions are fractions of the window from its top left, as SDL reports touches, not points as
// for the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

// Frames as the front end runs them: events wait in its queue until the frame that can take them.
class Frames {
public:
    void queue(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) pending_.push(e);
    }
    InputState next() {
        input_.beginFrame();
        while (!pending_.empty() && input_.take(pending_.front(), kSize)) pending_.pop();
        InputState s;
        input_.write(s);
        return s;
    }
    WindowInput& input() { return input_; }
    size_t waiting() const { return pending_.size(); }

private:
    WindowInput input_;
    sdl::PendingEvents pending_;
};

TEST(WindowInput, MouseIsInDrawablePixelsFromTheBottomLeft) {
    Frames f;
    f.queue({mouse(SDL_MOUSEMOTION, 10, 20)});
    InputState s = f.next();
    EXPECT_FLOAT_EQ(s.pointer.x, 20);
    // 20 points down are 40 pixels, and the y axis is turned over: 720 - 40 = 680.
    EXPECT_FLOAT_EQ(s.pointer.y, 720 - 40);
    EXPECT_FALSE(s.pointerHeld);
    EXPECT_FALSE(s.multiTouch);
}

TEST(WindowInput, AQuickClickIsAPressInOneFrameAndAReleaseInTheNext) {
    Frames f;
    f.queue({mouse(SDL_MOUSEBUTTONDOWN, 100, 100), mouse(SDL_MOUSEBUTTONUP, 110, 100)});
    InputState a = f.next();
    EXPECT_TRUE(a.pointerDown);
    EXPECT_TRUE(a.pointerHeld);
    EXPECT_FALSE(a.pointerUp);
    // Still where the press was, 100 points or 200 pixels: the release at 110 must not move this
    // frame's pointer, and shows as 220 in the next.
    EXPECT_FLOAT_EQ(a.pointer.x, 200);
    InputState b = f.next();
    EXPECT_FALSE(b.pointerDown);
    EXPECT_FALSE(b.pointerHeld);
    EXPECT_TRUE(b.pointerUp);
    EXPECT_FLOAT_EQ(b.pointer.x, 220);
    InputState c = f.next();
    EXPECT_FALSE(c.pointerDown || c.pointerUp || c.pointerHeld);
}

TEST(WindowInput, FingersAreTouchesWithSmallIdsAndPhasesAndTheFirstIsThePointer) {
    Frames f;
    f.queue({finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f),
             mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID),  // SDL's copy of the touch: ignored
             finger(SDL_FINGERDOWN, 777, 0.75f, 0.25f)});
    InputState a = f.next();
    EXPECT_TRUE(a.multiTouch);
    ASSERT_EQ(a.touches.size(), 2u);
    EXPECT_EQ(a.touches[0].fingerId, 0);
    EXPECT_EQ(a.touches[1].fingerId, 1);
    EXPECT_EQ(a.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(a.touches[1].position.x, 960);
    // A quarter of the way down is 180 of 720 pixels, so 540 from the bottom.
    EXPECT_FLOAT_EQ(a.touches[1].position.y, 540);
    EXPECT_TRUE(a.pointerDown);
    EXPECT_FLOAT_EQ(a.pointer.x, 320);
    EXPECT_FLOAT_EQ(a.pointer.y, 360);

    f.queue({finger(SDL_FINGERMOTION, 777, 0.5f, 0.25f)});
    InputState b = f.next();
    EXPECT_EQ(b.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(b.touches[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(b.pointer.x, 320);  // the second finger does not move the pointer
    EXPECT_TRUE(b.pointerHeld);

    f.queue({finger(SDL_FINGERUP, 9001, 0.3f, 0.5f)});
    InputState c = f.next();
    EXPECT_EQ(c.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(c.pointerUp);
    EXPECT_FALSE(c.pointerHeld);

    f.queue({finger(SDL_FINGERDOWN, 31, 0.1f, 0.1f)});
    InputState d = f.next();
    ASSERT_EQ(d.touches.size(), 2u);  // the lifted finger is gone; its id is free again
    // Finger 777 keeps id 1 although it now comes first in the list, so a touch must be followed
    // by its fingerId, not by its place.
    EXPECT_EQ(d.touches[0].fingerId, 1);
    EXPECT_EQ(d.touches[1].fingerId, 0);
    EXPECT_EQ(d.touches[1].phase, TouchPhase::Began);
    EXPECT_TRUE(d.pointerDown);  // nothing drove the pointer: the new finger takes it
    EXPECT_FLOAT_EQ(d.pointer.x, 128);
}

TEST(WindowInput, AQuickTapIsSeenBeganThenEnded) {
    Frames f;
    f.queue({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    InputState a = f.next();
    ASSERT_EQ(a.touches.size(), 1u);
    EXPECT_EQ(a.touches[0].phase, TouchPhase::Began);
    EXPECT_TRUE(a.pointerDown);
    InputState b = f.next();
    ASSERT_EQ(b.touches.size(), 1u);
    EXPECT_EQ(b.touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(b.pointerUp);
    // An ended touch is reported for one frame and then dropped.
    EXPECT_TRUE(f.next().touches.empty());
}

// Losing the window mid-drag lets everything go in that frame, as a release:
// the touches are cancelled and the mouse's button comes up where it is.
TEST(WindowInput, LosingTheWindowLetsGoOfTouchesAndTheMouse) {
    Frames f;
    f.queue({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    f.next();
    f.input().focusLost();
    InputState s;
    f.input().write(s);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Canceled);
    EXPECT_FALSE(s.pointerHeld);
    EXPECT_TRUE(s.pointerUp);
    EXPECT_EQ(s.pointerFinger, 0) << "the lifted finger still speaks for the pointer in its last frame";

    Frames m;
    m.queue({mouse(SDL_MOUSEBUTTONDOWN, 100, 100)});
    EXPECT_TRUE(m.next().pointerHeld);
    m.input().focusLost();
    InputState t;
    m.input().write(t);
    EXPECT_FALSE(t.pointerHeld);
    EXPECT_TRUE(t.pointerUp);
    EXPECT_EQ(t.pointerFinger, kMousePointer);
    EXPECT_FALSE(m.next().pointerUp) << "let go once";
}

TEST(WindowInput, EscapeAndTheAndroidBackKeyAreTheBackKeyOnRelease) {
    Frames f;
    f.queue({key(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_FALSE(f.next().backReleased);
    // Two back releases and a letter: each back release gets a frame of its own, and the letter
    // must not count as a third.
    f.queue({key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_a)});
    EXPECT_TRUE(f.next().backReleased);
    EXPECT_TRUE(f.next().backReleased);  // the second one, a frame later
    EXPECT_FALSE(f.next().backReleased);
}

// A NaN or infinite touch pressed a button that was not there. A position
// that is no place on the screen is dropped as it comes in, with one log
// line a frame: the finger never comes down, and its moves and lifting are
// nobody's.
TEST(WindowInput, ATouchThatIsNoPlaceOnTheScreenIsDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (float bad : {nan, inf, -inf, 1e30f, -40.0f}) {
        SCOPED_TRACE(bad);
        Frames f;
        f.queue({finger(SDL_FINGERDOWN, 1, bad, 0.5f), finger(SDL_FINGERDOWN, 2, 0.5f, bad)});
        InputState a = f.next();
        EXPECT_FALSE(a.pointerDown);
        EXPECT_FALSE(a.pointerHeld);
        EXPECT_TRUE(a.touches.empty());
        EXPECT_THAT(f.input().dropped(), StartsWith("window input: a pointer at ("));
        EXPECT_THAT(f.input().dropped(), EndsWith(") is no place on the 1280x720 screen; dropped"));
        f.queue({finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
        InputState b = f.next();
        EXPECT_FALSE(b.pointerUp);
        EXPECT_TRUE(b.touches.empty());
        EXPECT_EQ(f.input().dropped(), "") << "a frame with nothing dropped logs nothing";
    }
}

// A finger that is down stays where it was when a move is no place, and
// lifts where it was; a drag off the edge of the window still moves.
TEST(WindowInput, AHeldFingerIgnoresMovesToNoPlaceAndLiftsWhereItWas) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Frames f;
    f.queue({finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(f.next().pointerDown);
    f.queue({finger(SDL_FINGERMOTION, 1, nan, 0.1f)});
    InputState a = f.next();
    EXPECT_FLOAT_EQ(a.pointer.x, 640);
    EXPECT_FALSE(f.input().dropped().empty());
    f.queue({finger(SDL_FINGERMOTION, 1, -0.5f, 0.5f)});  // half a window off its left edge
    EXPECT_FLOAT_EQ(f.next().pointer.x, -640);
    EXPECT_EQ(f.input().dropped(), "");
    f.queue({finger(SDL_FINGERUP, 1, nan, nan)});
    InputState b = f.next();
    EXPECT_TRUE(b.pointerUp);
    EXPECT_FLOAT_EQ(b.pointer.x, -640);
    EXPECT_FLOAT_EQ(b.pointer.y, 360);
}

TEST(WindowInput, AClickFarOutsideTheWindowIsDropped) {
    Frames f;
    f.queue({mouse(SDL_MOUSEMOTION, 100, 100), mouse(SDL_MOUSEBUTTONDOWN, 40000000, 100)});
    InputState a = f.next();
    EXPECT_FALSE(a.pointerDown);
    EXPECT_FLOAT_EQ(a.pointer.x, 200);
    EXPECT_THAT(f.input().dropped(), StartsWith("window input: a pointer at (8e+07, 520)"));
    f.queue({mouse(SDL_MOUSEBUTTONDOWN, 100, 100), mouse(SDL_MOUSEMOTION, -40000000, 5)});
    EXPECT_TRUE(f.next().pointerDown);
    f.queue({mouse(SDL_MOUSEBUTTONUP, 100, -40000000)});
    InputState b = f.next();
    EXPECT_TRUE(b.pointerUp) << "the release happens, where the pointer was";
    EXPECT_FLOAT_EQ(b.pointer.x, 200);
    EXPECT_FLOAT_EQ(b.pointer.y, 520);
}

// xdotool click --repeat 300 --delay 5 held the next real tap back by 7.8 s,
// and 3000 clicks by more than 20 s: each press or release took a frame of
// its own and every one was kept. Now a storm keeps at most a tap a pointer
// waiting, and the real tap after it is seen within two frames.
TEST(WindowInput, AStormOfClicksDelaysTheNextTapByAFrameAtMost) {
    for (int clicks : {300, 3000}) {
        for (bool atOnce : {false, true}) {
            SCOPED_TRACE(std::to_string(clicks) + (atOnce ? " clicks between two frames" : " clicks, three a frame"));
            Frames f;
            auto click = [&] { f.queue({mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONUP, 10, 10)}); };
            int stormTaps = 0;
            for (int i = 0; i < clicks; ++i) {
                click();
                if (!atOnce && i % 3 == 2) stormTaps += f.next().pointerDown ? 1 : 0;
                ASSERT_LE(f.waiting(), 3u);
            }
            f.queue({mouse(SDL_MOUSEBUTTONDOWN, 300, 200), mouse(SDL_MOUSEBUTTONUP, 300, 200)});
            int frames = 0;
            InputState s;
            do {
                s = f.next();
                ++frames;
            } while (!(s.pointerDown && s.pointer.x == 600) && frames < 100);
            EXPECT_LE(frames, 2) << "frames until the real tap is seen";
            EXPECT_TRUE(f.next().pointerUp) << "and let go in the next";
            if (!atOnce) {
                EXPECT_GE(stormTaps, clicks / 3 / 2 - 1) << "the storm's taps still come through, one in two frames";
            }
        }
    }
}

// A finger's storm is bounded by its own id, and does not drop another
// finger's tap; moves between become the last of them.
TEST(WindowInput, EachFingerIsBoundedByItsOwnIdAndMovesBecomeTheLast) {
    Frames f;
    f.queue({finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f)});
    f.next();
    for (int i = 0; i < 500; ++i)
        f.queue({finger(SDL_FINGERMOTION, 1, 0.1f + 0.001f * static_cast<float>(i), 0.1f),
                 finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f), finger(SDL_FINGERUP, 2, 0.9f, 0.9f)});
    EXPECT_LE(f.waiting(), 4u);
    InputState a = f.next();
    ASSERT_EQ(a.touches.size(), 2u);
    EXPECT_NEAR(a.touches[0].position.x, (0.1f + 0.499f) * 1280, 0.01f) << "the last move";
    EXPECT_EQ(a.touches[1].phase, TouchPhase::Began);
    InputState b = f.next();
    ASSERT_EQ(b.touches.size(), 2u);
    EXPECT_EQ(b.touches[1].phase, TouchPhase::Ended) << "the second finger's last tap, whole";
    EXPECT_EQ(f.waiting(), 0u);
}

TEST(WindowInput, ABackKeyStormKeepsTheLastTwo) {
    Frames f;
    for (int i = 0; i < 1000; ++i) f.queue({key(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_TRUE(f.next().backReleased);
    EXPECT_TRUE(f.next().backReleased);
    EXPECT_FALSE(f.next().backReleased);
}

}  // namespace

namespace {

SDL_Event keyDown(SDL_Keycode k, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e = key(SDL_KEYDOWN, k);
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

}  // namespace

// The keys of keyboard play, in the order pressed: Tab (Shift-Tab back), the
// arrows, Enter (either) and Space. A held Tab or arrow repeats; a held
// Enter or Space presses once. More than a frame takes wait for the next.
TEST(WindowInput, TheKeysOfKeyboardPlayComeInTheOrderPressed) {
    Frames f;
    f.queue({keyDown(SDLK_TAB), keyDown(SDLK_TAB, KMOD_LSHIFT), keyDown(SDLK_LEFT), keyDown(SDLK_RIGHT),
             keyDown(SDLK_UP), keyDown(SDLK_DOWN), keyDown(SDLK_RETURN), keyDown(SDLK_KP_ENTER), keyDown(SDLK_SPACE),
             keyDown(SDLK_a), keyDown(SDLK_RETURN, KMOD_NONE, true), keyDown(SDLK_DOWN, KMOD_NONE, true)});
    InputState a = f.next();
    EXPECT_THAT(a.keys, ::testing::ElementsAre(NavKey::Next, NavKey::Previous, NavKey::Left, NavKey::Right, NavKey::Up,
                                               NavKey::Down, NavKey::Press, NavKey::Press));
    EXPECT_FALSE(a.pointerDown || a.backReleased);
    InputState b = f.next();
    EXPECT_THAT(b.keys, ::testing::ElementsAre(NavKey::Press, NavKey::Down));  // Space, and the repeated Down
    EXPECT_TRUE(f.next().keys.empty());
}

// What a game controller's buttons and stick mean, through SDL's
// game-controller API on a virtual controller.
TEST(ControllerInput, ButtonsAndTheStickAreTheKeysOfKeyboardPlayTheBackKeyAndTheMute) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::vector<std::string> reports;
    sdl::ControllerInput pads([&](const std::string& l) { reports.push_back(l); });
    ASSERT_THAT(reports, ::testing::IsEmpty());
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    using Kind = sdl::ControllerInput::Action::Kind;
    // Every event of the controller, as the front end takes them.
    auto actions = [&] {
        SDL_JoystickUpdate();
        std::vector<std::string> r;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (!sdl::ControllerInput::handles(e)) continue;
            auto a = pads.take(e);
            if (a.kind == Kind::Key) r.push_back("key " + std::to_string(static_cast<int>(a.key)));
            if (a.kind == Kind::Back) r.push_back("back");
            if (a.kind == Kind::Mute) r.push_back("mute");
        }
        return r;
    };
    EXPECT_THAT(actions(), ::testing::IsEmpty());
    ASSERT_EQ(pads.connected(), 1u);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    auto press = [&](SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(stick, b, 1);
        auto down = actions();
        SDL_JoystickSetVirtualButton(stick, b, 0);
        auto up = actions();
        down.insert(down.end(), up.begin(), up.end());
        return down;
    };
    auto key = [](NavKey k) { return "key " + std::to_string(static_cast<int>(k)); };
    const std::vector<std::pair<SDL_GameControllerButton, std::string>> buttons = {
        {SDL_CONTROLLER_BUTTON_A, key(NavKey::Press)},
        {SDL_CONTROLLER_BUTTON_START, key(NavKey::Press)},
        {SDL_CONTROLLER_BUTTON_B, "back"},
        {SDL_CONTROLLER_BUTTON_BACK, "mute"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, key(NavKey::Left)},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, key(NavKey::Right)},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, key(NavKey::Up)},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, key(NavKey::Down)},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, key(NavKey::Previous)},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, key(NavKey::Next)},
    };
    for (const auto& [button, meaning] : buttons) EXPECT_THAT(press(button), ::testing::ElementsAre(meaning)) << button;
    EXPECT_THAT(press(SDL_CONTROLLER_BUTTON_X), ::testing::IsEmpty());

    // The stick: once per push past half way; back near the middle before the next.
    auto tilt = [&](SDL_GameControllerAxis axis, float fraction) {
        SDL_JoystickSetVirtualAxis(stick, axis, static_cast<Sint16>(fraction * 32767));
        return actions();
    };
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.3f), ::testing::IsEmpty());
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.9f), ::testing::ElementsAre(key(NavKey::Right)));
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.6f), ::testing::IsEmpty());
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.1f), ::testing::IsEmpty());
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_LEFTX, 0.8f), ::testing::ElementsAre(key(NavKey::Right)));
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_LEFTX, -0.8f), ::testing::ElementsAre(key(NavKey::Left)));  // a flick across
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_LEFTX, 0), ::testing::IsEmpty());
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_LEFTY, -0.9f), ::testing::ElementsAre(key(NavKey::Up)));
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_LEFTY, 0), ::testing::IsEmpty());
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_LEFTY, 0.9f), ::testing::ElementsAre(key(NavKey::Down)));
    EXPECT_THAT(tilt(SDL_CONTROLLER_AXIS_RIGHTX, 0.9f), ::testing::IsEmpty());  // the other stick moves nothing

    SDL_JoystickDetachVirtual(device);
    actions();
    EXPECT_EQ(pads.connected(), 0u);
}
