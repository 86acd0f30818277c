#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Binding.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/framework/GameBehaviour.h"

namespace game {

// How a thing answers a touch that moves nothing on: a turn to and fro about
// its pivot (a truck rocks), a squash and stretch (the sun, a cloud), a
// little jump (the builder), a quick shake from side to side (a button that
// is not ready yet: "not yet").
enum class Answer { Wiggle, Bounce, Hop, Shake };

// One row of a scene's table of answers: the object a child touches, the
// object that moves (the touched one itself unless named: tapping the old
// house makes its antenna wobble), how it moves and the soft cue it plays.
struct TouchAnswer {
    std::string object;
    std::string moves;  // empty: the object itself
    Answer answer = Answer::Wiggle;
    std::string cue = "boop";
};

// A scene's answers to the touches that move nothing on, from the table of
// its scene file (one object carries it, "touchAnswers"):
//
//   { "name": "touchAnswers", "behaviours": [{ "class": "TouchAnswers", "rows": [
//       { "object": "sun", "answer": "bounce" },
//       { "object": "truck", "answer": "wiggle", "cue": "boop" },
//       { "object": "btn2", "answer": "shake", "cue": "tock" } ] }] }
//
// A press answers a row when it is nobody else's: no UI button takes it and
// no collider is under the finger (a piece, a button, a panel, a dialog's
// shield all come first), and it lands on the row's sprite (or on a sprite
// below the row's object, for one without its own), the front-most row
// winning; or its collider is the first under the finger and the object
// offers nothing now (a button switched off, a piece not yet handed over).
// The answer takes no press from anyone: it reads the frame's presses as the
// buttons do and adds no collider, so a drag passes over scenery as over
// nothing, and the query of what the player can do (PlayerOffers), autoplay
// and the "show me" hand never see it. It calls no step and sets no flag.
//
// The motion is the answer's own, not a tween, so that no level's pause,
// resume or stop of an object's tweens reaches it, and it keeps off what a
// tween drives: it does not start, and stops where it is, while a tween of
// the same kind (a turn for a wiggle, a scale for a bounce, a move or shake
// for a hop or a shake) runs on the object; otherwise it ends exactly where
// it began. A row's button that is switched off rests: it is drawn dimmed
// (its alpha kept) until it is switched on again.
class TouchAnswers : public eng::Bound<TouchAnswers, GameBehaviour> {
public:
    static constexpr const char* className = "TouchAnswers";
    static void bind(eng::Binder<TouchAnswers>& b);
    void update() override;

    std::vector<TouchAnswer> rows;

    // The row a press at `screen` (pixels from the bottom-left) answers now;
    // nullptr when the press is someone else's or lands on no row.
    const TouchAnswer* answering(eng::Vec2 screen) const;

    // How a resting button is drawn: its colour times this (its alpha kept).
    static constexpr float kRestingShade = 0.6f;

private:
    struct Motion {
        eng::ObjectId object;
        Answer answer;
        float elapsed = 0;  // seconds
        eng::Vec3 position, scale;
        eng::Quat rotation;
    };

    void rest();
    void answer(const TouchAnswer& row);
    void animate(float dt);
    bool pushedBack(const eng::Object& o, Answer a) const;

    std::vector<Motion> motions_;
    std::vector<eng::ObjectId> dimmed_;  // the resting buttons drawn dimmed
};

}  // namespace game
