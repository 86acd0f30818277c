#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

// An event with subscribe and unsubscribe: handlers get what the raiser
// passes along (a button's events pass the button that raised them).
template <class... Args>
class ButtonEvent {
public:
    using Handler = std::function<void(Args&...)>;

    // Returns the token that unsubscribes this handler.
    int subscribe(Handler h) {
        handlers_.emplace_back(next_, std::move(h));
        return next_++;
    }
    void unsubscribe(int token) {
        std::erase_if(handlers_, [token](const auto& p) { return p.first == token; });
    }
    // Handlers may subscribe or unsubscribe while it is raised; the change
    // counts from the next raise.
    void raise(Args&... args) const {
        auto now = handlers_;
        for (auto& [token, h] : now) h(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

}  // namespace game
