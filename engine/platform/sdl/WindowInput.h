#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace eng::sdl {

// Turns the window's mouse, touch and key events into the input of one
// frame (a game controller's come through key() and back(), from
// ControllerInput). Pixels are the render target's (the drawable, so a high-density
// display is handled), origin bottom-left.
//
// Every finger is a touch with a small id (the lowest free one) and a
// phase, its own pointer; the first finger down also drives the pointer,
// for what reads only that (InputState::pointerFinger names it). Events that
// would undo what already happened in this frame (a release after a press
// of the same button or finger, a second back key) wait for the next frame,
// so a quick tap is seen as a press and then a release, never as nothing. A
// position that is no place on the screen (pointerPlace) is dropped.
class WindowInput {
public:
    struct Size {
        float windowWidth = 1, windowHeight = 1;  // window points (what mouse events use)
        float pixelWidth = 1, pixelHeight = 1;    // the drawable
    };

    // Starts a frame: what happened once last frame is over.
    void beginFrame();
    // Takes an event into this frame; false when it has to wait for the next one.
    bool take(const SDL_Event& e, const Size& size);
    // A key that moves or presses the focus, and the back key's release:
    // false when the frame has no room for it (it waits for the next).
    bool key(NavKey k);
    bool back();
    // The window lost the focus: the system takes the fingers away (each
    // touch is cancelled) and the mouse's button is let go, where they are,
    // in this frame; what was held is released, nothing stays pressed.
    void focusLost();
    void setTouchPresent(bool on) { touchPresent_ = on; }
    void write(InputState& out) const;
    // The log line for the first position dropped this frame; empty when none was.
    const std::string& dropped() const { return dropped_; }

private:
    struct Finger {
        SDL_FingerID device;
        int id;
        Vec2 position;
        TouchPhase phase;
    };
    Finger* finger(SDL_FingerID device);
    int freeId() const;
    bool placeable(Vec2 at, const Size& size);
    bool fingerDown(const SDL_TouchFingerEvent& e, Vec2 at);
    bool fingerUp(const SDL_TouchFingerEvent& e, std::optional<Vec2> at);

    std::vector<Finger> fingers_;
    int pointerFinger_ = -1;       // id of the finger that drives the pointer
    int pointerFingerFrame_ = -1;  // the finger that drove it in this frame, also one lifted in it
    Vec2 pointer_;
    bool held_ = false, down_ = false, up_ = false, back_ = false;
    std::vector<NavKey> keys_;
    bool touchPresent_ = false;
    std::string dropped_;
};

}  // namespace eng::sdl
