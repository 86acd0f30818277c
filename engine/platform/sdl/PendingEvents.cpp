#include "engine/platform/sdl/PendingEvents.h"

#include <algorithm>
#include <cstdint>

namespace eng::sdl {

namespace {

constexpr size_t kBackReleasesKept = 2;

enum class Kind { Move, Press, Release, Back, Other };

struct Pointer {
    bool finger = false;
    int64_t device = 0, id = 0;
    friend bool operator==(const Pointer&, const Pointer&) = default;
};

struct Meaning {
    Kind kind = Kind::Other;
    Pointer pointer;
};

// What an event is to the bounding, as WindowInput reads it: the mouse's
// left button and the fingers are pointers; touches arriving as mouse
// events are not (WindowInput reads the finger events for them).
Meaning meaningOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
            return {Kind::Move, {false, e.motion.which, 0}};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
            return {e.type == SDL_MOUSEBUTTONDOWN ? Kind::Press : Kind::Release, {false, e.button.which, 0}};
        case SDL_FINGERMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            Kind k = e.type == SDL_FINGERMOTION ? Kind::Move : e.type == SDL_FINGERDOWN ? Kind::Press : Kind::Release;
            return {k, {true, e.tfinger.touchId, e.tfinger.fingerId}};
        }
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) return {Kind::Back, {}};
            return {};
        default: return {};
    }
}

}  // namespace

void PendingEvents::push(const SDL_Event& e) {
    const Meaning m = meaningOf(e);
    auto ofPointer = [&](const SDL_Event& x) {
        Meaning n = meaningOf(x);
        return n.kind != Kind::Other && n.kind != Kind::Back && n.pointer == m.pointer;
    };
    if (m.kind == Kind::Move) {
        auto last = std::find_if(events_.rbegin(), events_.rend(), ofPointer);
        if (last != events_.rend() && meaningOf(*last).kind == Kind::Move) events_.erase(std::next(last).base());
    } else if (m.kind == Kind::Press) {
        // The pointer's waiting events, latest first: a release, then (past
        // its moves) the press it lets go of, is a tap nobody has seen.
        auto release = std::find_if(events_.rbegin(), events_.rend(), ofPointer);
        if (release != events_.rend() && meaningOf(*release).kind == Kind::Release) {
            auto press = std::find_if(std::next(release), events_.rend(), [&](const SDL_Event& x) {
                return ofPointer(x) && meaningOf(x).kind != Kind::Move;
            });
            if (press != events_.rend() && meaningOf(*press).kind == Kind::Press) {
                auto from = std::next(press).base(), to = release.base();
                events_.erase(std::remove_if(from, to, ofPointer), to);
            }
        }
    } else if (m.kind == Kind::Back) {
        auto isBack = [](const SDL_Event& x) { return meaningOf(x).kind == Kind::Back; };
        if (static_cast<size_t>(std::count_if(events_.begin(), events_.end(), isBack)) >= kBackReleasesKept)
            events_.erase(std::find_if(events_.begin(), events_.end(), isBack));
    }
    events_.push_back(e);
}

}  // namespace eng::sdl
