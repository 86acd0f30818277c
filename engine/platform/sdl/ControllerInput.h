#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace eng::sdl {

// The game controllers of a window, through SDL's game-controller API: each
// one is opened as it comes (SDL tells of those already there when the
// subsystem starts) and closed as it goes. Their buttons and sticks mean:
//
//   the d-pad, the left stick      Left, Right, Up, Down (the stick once per push
//                                  past half way; it must come back near the
//                                  middle before it moves the focus again)
//   the shoulder buttons           Previous (left), Next (right)
//   A, Start                       Press
//   B                              the back key (on its release, as Escape)
//   Back (Select)                  mute and unmute, as M
//
// Without the subsystem (SDL could not start it) there are no controllers,
// said once through `report`, and the game plays on without them.
class ControllerInput {
public:
    struct Action {
        enum class Kind { None, Key, Back, Mute };
        Kind kind = Kind::None;
        NavKey key = NavKey::Press;  // Kind::Key
    };

    explicit ControllerInput(const std::function<void(const std::string&)>& report);
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    // Whether the event is a controller's (this class takes it).
    static bool handles(const SDL_Event& e);
    // Takes a controller's event: opens or closes the controller, or says
    // what a button or the stick did for the game.
    Action take(const SDL_Event& e);
    size_t connected() const { return pads_.size(); }

    // How far a stick must be pushed to move the focus, and how near the
    // middle it must come back before it moves it again (of the full range).
    static constexpr float kPushed = 0.5f, kBack = 0.25f;

private:
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
        int stickX = 0, stickY = 0;  // -1, 0, 1: the direction the stick was last pushed to, until it came back
    };
    Pad* pad(SDL_JoystickID id);
    Action stick(Pad& p, const SDL_ControllerAxisEvent& e);

    bool started_ = false;
    std::vector<Pad> pads_;
};

}  // namespace eng::sdl
