#pragma once

#include <memory>
#include <string>

#include "engine/core/Binding.h"
#include "engine/core/Math.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// The faint outline of a place, shown for as long as its piece is handed to
// the player, so that a child sees where the piece goes before touching it
// (the "show me" hand is not needed to find it). Set on the object that marks
// the place, in the scene file:
//
//   { "name": "backa", ..., "behaviours": [{ "class": "PlaceOutline", "piece": "back", "alpha": 0.4 }] }
//
// It shows while `piece` carries a live drag handler whose open place is its
// `stage` (the piece's rows of its level's table counted from 1: level 1's
// hammer has three places). Shown, it is tinted `color` at `alpha`, and
// stays so while the piece is picked up, dragged and let go: a handler that
// shows the outline at its own strength on a press keeps it so while the
// piece is held when that is stronger (level 5's at half strength), and
// has it tinted back at once when it would be fainter or hidden.
// Once the piece is placed it is left alone when the placement has shown
// it (an outline turns solid: the piece is there), and otherwise hidden
// again (a tool's place: the tool stands on it), unless `hides` is false
// (level 5's marks, which the level hides itself once drilled).
class PlaceOutline : public eng::Bound<PlaceOutline, GameBehaviour> {
public:
    static constexpr const char* className = "PlaceOutline";
    static void bind(eng::Binder<PlaceOutline>& b);
    void update() override;

    std::string piece;
    int stage = 1;
    float alpha = 0.35f;
    eng::Color color{1, 1, 1, 1};  // the alpha is `alpha`'s
    bool hides = true;

    // Whether it shows its place now (its piece is handed over to that place).
    bool showing() const { return showing_; }

private:
    class LevelDragHandler* openHandler() const;
    void tintFaint();
    float shownAlpha() const;
    bool stillFaint() const;

    bool showing_ = false;
    uint64_t heard_ = 0;  // the handler whose presses and releases it listens to
    // The handlers' listeners hold only this: once the outline is gone they do nothing.
    std::shared_ptr<PlaceOutline*> self_ = std::make_shared<PlaceOutline*>(this);
};

}  // namespace game
