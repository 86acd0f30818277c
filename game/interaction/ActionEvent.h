#pragma once

#include "game/framework/ButtonEvent.h"

namespace game {

class DragMechanics;

// An event without arguments that anyone may subscribe to; only the drag
// handler that owns it raises it. Raising it with no subscriber does nothing.
class ActionEvent : private ButtonEvent<> {
public:
    using ButtonEvent<>::Handler;
    using ButtonEvent<>::subscribe;  // returns the token that unsubscribes the handler
    using ButtonEvent<>::unsubscribe;

private:
    friend class DragMechanics;
    using ButtonEvent<>::raise;  // a change of subscribers counts from the next raise
};

}  // namespace game
