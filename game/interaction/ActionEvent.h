#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

class DragMechanics;

// An event without arguments that anyone may subscribe to; only the drag
// handler that owns it raises it. Raising it with no subscriber does nothing.
class ActionEvent {
public:
    using Handler = std::function<void()>;

    // Returns the token that unsubscribes this handler.
    int subscribe(Handler h) {
        handlers_.emplace_back(next_, std::move(h));
        return next_++;
    }
    void unsubscribe(int token) {
        std::erase_if(handlers_, [token](const auto& p) { return p.first == token; });
    }

private:
    friend class DragMechanics;
    // A handler that subscribes or unsubscribes while the event is raised
    // counts from the next raise.
    void raise() const {
        auto now = handlers_;
        for (auto& entry : now) entry.second();
    }

    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

}  // namespace game
