#pragma once

#include <SDL.h>

#include <deque>
#include <iterator>

namespace eng::sdl {

// The window's events waiting for the frames that take them. A frame sees
// at most one press or release of a pointer (WindowInput), so a storm of
// them (a stuck button, a fist on the screen, a tool clicking every 5 ms)
// would wait for ever longer: 300 clicks once held the next real tap back by
// 7.8 s. Instead, per pointer (the mouse; each finger by its own id), the
// queue keeps only what a frame or two can show:
//
// - a move replaces that pointer's move still waiting, unless a press or
//   release of it came between;
// - a press drops that pointer's press and release still waiting before it
//   (a whole tap no frame has shown yet), so the latest tap is kept;
// - of back-key releases, the last two are kept.
//
// A press and its release stay a tap: the release is never dropped without
// its press, so a quick tap is still seen as a press and then a release.
class PendingEvents {
public:
    void push(const SDL_Event& e);
    bool empty() const { return events_.empty(); }
    const SDL_Event& front() const { return events_.front(); }
    void pop() { events_.pop_front(); }
    // Takes out the events that `take` handles (it returns true for them),
    // in order; the others keep their places.
    template <class Take>
    void takeOut(Take take) {
        for (auto it = events_.begin(); it != events_.end();) it = take(*it) ? events_.erase(it) : std::next(it);
    }
    size_t size() const { return events_.size(); }

private:
    std::deque<SDL_Event> events_;
};

}  // namespace eng::sdl
