#pragma once

#include <deque>
#include <functional>
#include <utility>

namespace eng {

// Something that happens, which anyone may subscribe to: a button pressed, a
// piece picked up, an event of the world. Handlers get what the raiser passes
// along (a button's signals pass the button that raised them) and are called
// in the order they subscribed. Raising it with no subscriber does nothing.
//
// Handlers may subscribe and unsubscribe while it is raised, even themselves:
// the change counts from the next raise (a handler unsubscribed in the middle
// of a raise is still called in it, one subscribed then is not).
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args&...)>;

    // Returns the token that unsubscribes this handler.
    int subscribe(Handler h) {
        slots_.push_back({next_, std::move(h), true, 0});
        return next_++;
    }
    void unsubscribe(int token) {
        for (Slot& s : slots_)
            if (s.token == token && s.live) s.live = false, s.goneAfter = started_;
        if (raising_ == 0) compact();
    }
    void raise(Args&... args) const {
        // The slots that were there when it began; a deque keeps them in
        // place while a handler subscribes more.
        const size_t n = slots_.size();
        const unsigned long raise = ++started_;
        ++raising_;
        for (size_t i = 0; i < n; ++i)
            if (slots_[i].live || slots_[i].goneAfter >= raise) slots_[i].handler(args...);
        if (--raising_ == 0) compact();
    }

private:
    struct Slot {
        int token;
        Handler handler;
        bool live;                    // false: unsubscribed, dropped once no raise runs
        unsigned long goneAfter = 0;  // the raises begun when it was unsubscribed
    };
    void compact() const {
        std::erase_if(slots_, [](const Slot& s) { return !s.live; });
    }

    mutable std::deque<Slot> slots_;
    mutable unsigned long started_ = 0;  // raises begun so far
    mutable int raising_ = 0;
    int next_ = 1;
};

}  // namespace eng
