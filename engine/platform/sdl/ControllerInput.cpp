/*
 * Turns SDL's controller events into actions for the game and keeps the list of open controllers
 * that those events refer to. handles() picks out the event types that take() acts on; take() then
 * opens or closes a controller, or maps a button or the left stick of a listed one to an Action.
 * Events from a controller that is not in the list, and buttons without a meaning here, give an
 * empty Action.
 */
#include "engine/platform/sdl/ControllerInput.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

using Action = ControllerInput::Action;
using Kind = Action::Kind;

constexpr float kFullRange = 32767;

Action keyAction(NavKey k) { return {Kind::Key, k}; }

// B falls to the default: take() answers it on release, so its press gives an empty Action.
Action buttonDown(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return keyAction(NavKey::Left);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return keyAction(NavKey::Right);
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return keyAction(NavKey::Up);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return keyAction(NavKey::Down);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return keyAction(NavKey::Previous);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return keyAction(NavKey::Next);
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START: return keyAction(NavKey::Press);
        case SDL_CONTROLLER_BUTTON_BACK: return {Kind::Mute};
        default: return {};
    }
}

}  // namespace

ControllerInput::ControllerInput(const std::function<void(const std::string&)>& report) {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_)
        report(std::string("game controllers: SDL could not start them (") + SDL_GetError() + "); playing without");
}

// The controllers are closed while their subsystem still runs. It is quit only if this object
// started it, since SDL counts the starts.
ControllerInput::~ControllerInput() {
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerInput::handles(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: return true;
        default: return false;
    }
}

// The pointer leads into pads_, so adding or removing a controller makes it invalid; nullptr means
// that no open controller has this id.
ControllerInput::Pad* ControllerInput::pad(SDL_JoystickID id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    return it == pads_.end() ? nullptr : &*it;
}

Action ControllerInput::take(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is the device index here, the instance id in every other event.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                if (pad(id))
                    SDL_GameControllerClose(c);  // told twice: SDL counts the opens
                else
                    pads_.push_back({id, c});
            }
            return {};
        case SDL_CONTROLLERDEVICEREMOVED:
            if (Pad* p = pad(e.cdevice.which)) {
                SDL_GameControllerClose(p->controller);
                pads_.erase(pads_.begin() + (p - pads_.data()));
            }
            return {};
        case SDL_CONTROLLERBUTTONDOWN: return pad(e.cbutton.which) ? buttonDown(e.cbutton.button) : Action{};
        case SDL_CONTROLLERBUTTONUP:
            return pad(e.cbutton.which) && e.cbutton.button == SDL_CONTROLLER_BUTTON_B ? Action{Kind::Back} : Action{};
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* p = pad(e.caxis.which)) return stick(*p, e.caxis);
            return {};
        default: return {};
    }
}

// A push past half way moves the focus once; the stick must come back near
// the middle before the next push counts. SDL's y grows downwards.
Action ControllerInput::stick(Pad& p, const SDL_ControllerAxisEvent& e) {
    bool horizontal = e.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return {};
    // Each axis has its own latch, so one diagonal push can move the focus both sideways and up or
    // down.
    int& latched = horizontal ? p.stickX : p.stickY;
    float v = static_cast<float>(e.value) / kFullRange;
    int side = v < 0 ? -1 : 1;
    // Between kBack and kPushed the latch stays as it was, so a stick trembling around half way
    // moves the focus once. Pushed right, 20000 (0.61) latches 1 and gives Right; 12000 (0.37)
    // changes nothing; 6000 (0.18) frees the latch for the next push.
    if (std::abs(v) < kBack) latched = 0;
    if (std::abs(v) < kPushed || latched == side) return {};  // a flick straight across counts
    latched = side;
    if (horizontal) return keyAction(v < 0 ? NavKey::Left : NavKey::Right);
    return keyAction(v < 0 ? NavKey::Up : NavKey::Down);
}

}  // namespace eng::sdl
