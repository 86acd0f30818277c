/*
 * Gathers SDL events into the pointer, touches and keys of one frame. beginFrame() clears what
 * lasts a single frame, take() sorts each event into the state or returns false so that the caller
 * offers it again next frame, and write() copies the result out. Mouse and driving finger share
 * pointer_, held_, down_ and up_, so mouse events are swallowed while a finger drives the pointer.
 */
#include "engine/platform/sdl/WindowInput.h"

#include <algorithm>

namespace eng::sdl {

namespace {

// Scales window points to drawable pixels and turns y upward: with a window 100 points high and a
// drawable of 200 pixels, y = 25 gives 200 - 50 = 150. The window's sizes are divisors and must be
// above zero.
Vec2 mousePixels(int x, int y, const WindowInput::Size& s) {
    float px = static_cast<float>(x) * s.pixelWidth / s.windowWidth;
    float py = static_cast<float>(y) * s.pixelHeight / s.windowHeight;
    return {px, s.pixelHeight - py};
}

// SDL gives a finger's place as a fraction of the window, so the window's size in points is not
// needed: y = 0.25 on 200 pixels gives 150.
Vec2 fingerPixels(float x, float y, const WindowInput::Size& s) { return {x * s.pixelWidth, (1 - y) * s.pixelHeight}; }

bool isBackKey(SDL_Keycode k) { return k == SDLK_ESCAPE || k == SDLK_AC_BACK; }

// The keyboard's keys of keyboard play. A held Tab or arrow repeats, as it
// does in every program; a held Enter or Space presses once.
std::optional<NavKey> navKeyOf(const SDL_KeyboardEvent& e) {
    bool shift = (e.keysym.mod & KMOD_SHIFT) != 0;
    switch (e.keysym.sym) {
        case SDLK_TAB: return shift ? NavKey::Previous : NavKey::Next;
        case SDLK_LEFT: return NavKey::Left;
        case SDLK_RIGHT: return NavKey::Right;
        case SDLK_UP: return NavKey::Up;
        case SDLK_DOWN: return NavKey::Down;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            if (e.repeat) return std::nullopt;
            return NavKey::Press;
        default: return std::nullopt;
    }
}

}  // namespace

void WindowInput::beginFrame() {
    // Ended and cancelled fingers stay in the list for the rest of their last frame so that
    // write() can report the phase; removing them here frees their ids.
    std::erase_if(fingers_,
                  [](const Finger& f) { return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled; });
    for (auto& f : fingers_) f.phase = TouchPhase::Stationary;
    down_ = up_ = back_ = false;
    keys_.clear();
    // After a lift pointerFinger_ is already -1, so the lifted finger's id leaves the frame's copy
    // only now, one frame later.
    pointerFingerFrame_ = pointerFinger_;
    dropped_.clear();
}

bool WindowInput::key(NavKey k) {
    if (keys_.size() >= kKeysPerFrame) return false;
    keys_.push_back(k);
    return true;
}

bool WindowInput::back() {
    if (back_) return false;
    back_ = true;
    return true;
}

WindowInput::Finger* WindowInput::finger(SDL_FingerID device) {
    for (auto& f : fingers_)
        if (f.device == device) return &f;
    return nullptr;
}

// With ids 0 and 2 taken the result is 1. A finger that ended in this frame still holds its id, so
// a new touch cannot be mistaken for it.
int WindowInput::freeId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) return id;
}

bool WindowInput::placeable(Vec2 at, const Size& size) {
    Vec2 screen{size.pixelWidth, size.pixelHeight};
    if (pointerPlace(at, screen)) return true;
    // Only the frame's first dropped position is kept, so a run of bad events yields one line.
    if (dropped_.empty()) dropped_ = droppedPointerLine("window input", at, screen);
    return false;
}

bool WindowInput::fingerDown(const SDL_TouchFingerEvent& e, Vec2 at) {
    if (finger(e.fingerId)) return false;  // the same finger lifted this frame: its new touch starts next frame
    bool drivesPointer = pointerFinger_ < 0 && !held_;
    // The pointer has room for one press or release a frame. If one finger lifts and another lands
    // in the same frame, up_ is set and the new finger waits.
    if (drivesPointer && (down_ || up_)) return false;
    int id = freeId();
    fingers_.push_back({e.fingerId, id, at, TouchPhase::Began});
    if (drivesPointer) {
        pointerFinger_ = pointerFingerFrame_ = id;
        pointer_ = at;
        held_ = down_ = true;
    }
    return true;
}

bool WindowInput::fingerUp(const SDL_TouchFingerEvent& e, std::optional<Vec2> at) {
    Finger* f = finger(e.fingerId);
    // A finger that is not in the list, because its press was dropped, or one that focusLost()
    // cancelled has nothing left to release; true uses the event up.
    if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return true;
    if (f->phase == TouchPhase::Began) return false;  // down and up in one frame: the up waits
    f->phase = TouchPhase::Ended;
    f->position = at.value_or(f->position);
    if (f->id == pointerFinger_) {
        pointer_ = f->position;
        held_ = false;
        up_ = true;
        // Other fingers still down do not take the pointer over; only a later finger press can.
        // pointerFingerFrame_ keeps the id, so write() still names the finger along with its
        // release.
        pointerFinger_ = -1;
    }
    return true;
}

// A position that is no place on the screen is dropped here: a press or a
// finger there does not happen, a move does not move, a release lets go
// where the pointer was.
bool WindowInput::take(const SDL_Event& e, const Size& size) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            // Touches also arrive as mouse events; the finger events speak for them.
            if (e.motion.which == SDL_TOUCH_MOUSEID || pointerFinger_ >= 0) return true;
            Vec2 at = mousePixels(e.motion.x, e.motion.y, size);
            if (placeable(at, size)) pointer_ = at;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto& b = e.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT || pointerFinger_ >= 0) return true;
            bool press = e.type == SDL_MOUSEBUTTONDOWN;
            if (press == held_) return true;  // nothing changes (a press that began outside the window)
            if (down_ || up_) return false;
            Vec2 at = mousePixels(b.x, b.y, size);
            if (!placeable(at, size)) {
                // held_ stays false, so the release that follows this dropped press changes
                // nothing either.
                if (press) return true;
                at = pointer_;
            }
            pointer_ = at;
            held_ = press;
            (press ? down_ : up_) = true;
            return true;
        }
        case SDL_FINGERDOWN: {
            touchPresent_ = true;
            Vec2 at = fingerPixels(e.tfinger.x, e.tfinger.y, size);
            // A dropped touch counts as taken but adds no finger, so its later motion and lift
            // find none and are ignored.
            return !placeable(at, size) || fingerDown(e.tfinger, at);
        }
        case SDL_FINGERMOTION:
            if (Finger* f = finger(e.tfinger.fingerId)) {
                if (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return true;
                Vec2 at = fingerPixels(e.tfinger.x, e.tfinger.y, size);
                if (!placeable(at, size)) return true;
                f->position = at;
                // A finger that lands and moves in one frame stays Began; Moved would hide the
                // press from the game.
                if (f->phase == TouchPhase::Stationary) f->phase = TouchPhase::Moved;
                if (f->id == pointerFinger_) pointer_ = f->position;
            }
            return true;
        case SDL_FINGERUP: {
            Vec2 at = fingerPixels(e.tfinger.x, e.tfinger.y, size);
            return fingerUp(e.tfinger, placeable(at, size) ? std::optional<Vec2>(at) : std::nullopt);
        }
        case SDL_KEYDOWN:
            if (std::optional<NavKey> k = navKeyOf(e.key)) return key(*k);
            return true;
        // Back acts on the key's release, so a held key gives it once.
        case SDL_KEYUP: return !isBackKey(e.key.keysym.sym) || back();
        default: return true;
    }
}

void WindowInput::focusLost() {
    // Fingers already lifted in this frame keep Ended, since their touch finished normally.
    for (auto& f : fingers_)
        if (f.phase != TouchPhase::Ended) f.phase = TouchPhase::Canceled;
    if (held_) {
        held_ = false;
        // This release does not wait: a press from the same frame leaves down_ and up_ both set.
        up_ = true;
    }
    pointerFinger_ = -1;
}

void WindowInput::write(InputState& out) const {
    out.pointer = pointer_;
    out.pointerHeld = held_;
    out.pointerDown = down_;
    out.pointerUp = up_;
    out.backReleased = back_;
    out.keys = keys_;
    out.pointerFinger = pointerFingerFrame_;
    out.multiTouch = touchPresent_;
    // The list is refilled from scratch, so the same InputState can be reused for each frame.
    out.touches.clear();
    for (const auto& f : fingers_) out.touches.push_back({f.id, f.position, f.phase});
}

}  // namespace eng::sdl
