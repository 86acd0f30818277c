#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "game/framework/GameBehaviour.h"

namespace game {

// Base of every scene script (`mainmenu`, `scene1` ... `scene10`): a set of
// parameterless step methods, listed in the class's step table, that the
// start-up begins and tweens, buttons, delays and drag handlers continue.
//
//   class scene2 : public eng::Bound<scene2, SceneScript> { ... };
//
// Every scene script forces landscape-left every frame; a script with frame
// work of its own overrides update() and calls landscapeLeft() first.
class SceneScript : public GameBehaviour {
public:
    void update() override { landscapeLeft(); }

    // The step of a level's "next" button: the click, then the scene after
    // this script's in the game's order (LevelOrder.h), at the end of the
    // frame. A script lists it as its own: {"play", &scene7::play}.
    void play();

protected:
    void landscapeLeft();

    // The scene after this script's in the game's order (LevelOrder.h).
    int nextScene() const;

    // The end of a level: the "next" button drops in at (x, y) and pulses.
    void bringInNext(float x, float y);
    // The level's success cue: the task sound and the burst `burstName`.
    void successCue(ObjectRef burstName);

    // Hands a piece to the player: logs the hand-over line, attaches the
    // level's drag handler to the piece and sets the piece's flag, in this
    // order. The handler starts at its own start-up, in the next frame.
    template <class Handler>
    void handOverPiece(ObjectRef piece, std::string_view logLine, bool GameManager::*flag) {
        log(std::string(logLine));
        attach<Handler>(piece);
        gm().*flag = true;
    }

    // The pieces of a drag level, one row of its table each (their type and
    // the table are the handler's, game/interaction/PieceTables.h), listed
    // in the step table by
    //   eng::rowSteps<&scene7::arrive<s7_Drag1>>(kWallPieces, &PieceRow::arrival),
    //   eng::rowSteps<&scene7::handOver<s7_Drag1>>(kWallPieces, &PieceRow::handOver)
    // A row's arrival brings its piece in as the handler's table says, from
    // where it is to where it waits, and then calls the row's hand-over.
    template <class Handler>
    void arrive(const typename Handler::Row& row) {
        const auto& in = Handler::table.arrival;
        const auto at = row.waits.given ? row.waits : in.at;
        if (in.resume) resumeTweens(row.piece);
        moveTo(row.piece, {.x = at.x, .y = at.y, .time = in.seconds, .ease = in.ease}, row.handOver);
        if (in.pulse) pulse(row.piece);
    }
    // The hand-over gives the piece to the player with the handler, of those
    // named, that places the row's kind of piece (handOverPiece).
    template <class... Handlers>
    void handOver(const typename std::tuple_element_t<0, std::tuple<Handlers...>>::Row& row) {
        (void)((Handlers::places(row) && (handOverPiece<Handlers>(row.piece, row.logLine, row.flag), true)) || ...);
    }

    // The scripts' common moves. A one-second drop to rest at (px, py),
    // bouncing, then `next` on this script (no step without it).
    void bounceTo(ObjectRef x, float px, float py);
    void bounceTo(ObjectRef x, float px, float py, eng::Step next);
    // A move to (px, py) over `seconds` with `ease`: a vehicle driving in or off.
    static eng::TweenPlan driveTo(float px, float py, float seconds, eng::Ease ease);
    // A linear turn to `z` degrees at `speed` degrees per second, then `next`.
    // The request carries a time of 1 s too, but the speed governs, so a turn
    // to the angle the object already has completes at once.
    void turnTo(ObjectRef x, float z, float speed, eng::Step next);
    // A wheel rolling: a linear turn toward `z` at `speed` degrees per second,
    // begun again each time it gets there, until paused or stopped. The
    // request may carry a time as well (seconds), which the speed overrides.
    void roll(ObjectRef x, float z, float speed, std::optional<float> seconds = std::nullopt);
};

}  // namespace game
