#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "game/autoplay/FocusRing.h"
#include "game/autoplay/Gesture.h"
#include "game/autoplay/OfferRanking.h"
#include "game/autoplay/PlayerOffers.h"

namespace eng {
class PointerDriver;
class World;
}  // namespace eng

namespace game {

// Play without a mouse: keyboard, game controller and a single switch, by
// what the player can do now (playerOffers, the gate's digit keys included)
// and nothing else. A bright ring (FocusRing) marks one of those actions:
//
// - The first key only brings the ring, on the action autoplay would take
//   first (the one that moves, that came last); it goes again at the next
//   touch of the screen or the mouse.
// - Tab and Shift-Tab (and a controller's shoulder buttons) move it to the
//   next and the previous action in reading order (rows from the top, each
//   from the left); the arrows (the controller's stick and d-pad) to the
//   nearest action that way (FocusOrder).
// - Enter and Space (a controller's A) press it, through the pointer as a
//   finger does (Gesture): a button is pressed and let go, a piece is carried
//   along the path the "show me" hand shows to its place, frame by frame,
//   so every rule of the level holds. Keys wait while a piece is carried.
// - With a scan step (`--switch-scan`), the ring steps to the next action by
//   itself every step once it shows, so that one switch (any press key)
//   plays the whole game: wait for the ring, press.
//
// When the action under the ring goes (pressed, placed, a new scene), the
// ring moves to the action autoplay would take now. Escape (and B) stay the
// back key, apart from all this. The trace says where the ring is: a
// `focus` event "on" an object each time it comes onto one, "off" when it
// goes (a touch, or nothing to do for a while); a run without keys has none.
class KeyPlay {
public:
    // scanSeconds: the switch's scan step; 0 for none.
    KeyPlay(eng::World& world, double scanSeconds);

    // Before every frame, with its keys, whether a person touched the game in
    // it (a press of the mouse, a finger down), and the close button of an
    // ad card that covers the game (screen pixels), while one does. It moves
    // `pointer`, its own, which the frame's pointer follows while it is down.
    void beforeFrame(const std::vector<eng::NavKey>& keys, bool touched, std::optional<eng::Vec2> adClose,
                     eng::PointerDriver& pointer);
    // After every frame: the ring, in the world's overlay, or none.
    void afterFrame();

    bool ringShown() const { return shown_; }
    // The action the ring is on: its object ("" for an ad card's close); nothing before the first key.
    const std::optional<std::string>& focus() const { return focus_; }
    bool carrying() const { return gesture_.has_value(); }

    static constexpr double kScanStep = 1.5;  // seconds, `--switch-scan on`

private:
    struct Target {
        PlayerOffer offer;
        FocusBox box;  // what the ring goes round
    };
    std::vector<Target> targets(std::optional<eng::Vec2> adClose) const;
    int indexOf(const std::vector<Target>& ts) const;
    int settle(const std::vector<Target>& ts, double now);
    void move(const std::vector<Target>& ts, int& at, eng::NavKey key, double now);
    void press(const Target& t, double now, eng::PointerDriver& pointer);
    void tell();

    eng::World& world_;
    double scanSeconds_;
    OfferRanking ranking_;
    bool shown_ = false;
    std::optional<std::string> focus_;
    std::optional<FocusBox> box_;  // what the ring goes round: the focus's box when it was last offered
    std::optional<Gesture> gesture_;
    double nextScan_ = 0;
    std::optional<std::string> told_;  // where the trace last heard the ring was; nothing: off
};

}  // namespace game
