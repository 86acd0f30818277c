#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/graphics/Overlay.h"
#include "game/autoplay/OfferRanking.h"

namespace eng {
class World;
}

namespace game {

// The "show me" hand for the youngest players: once nobody has touched the
// game for kIdle seconds while something is open, a friendly hand comes over
// the action the ranking puts first and shows the gesture, again every few
// seconds: it presses a button, or it carries a faint copy of a piece along
// the path to its place. The first touch sends it away. It is drawn in the
// world's overlay (above the scene, under the ad cards) and is only a
// picture: it presses and drags nothing, and nothing in the game sees it.
class ShowMe {
public:
    explicit ShowMe(eng::World& world);
    ~ShowMe();
    ShowMe(const ShowMe&) = delete;
    ShowMe& operator=(const ShowMe&) = delete;

    // After every frame: whether the player touched the game in it (pointer,
    // touch or back key, before an ad card took it), and whether a card covers it.
    void afterFrame(bool touched, bool adCardShowing);
    bool showing() const { return lesson_.has_value(); }

    static constexpr double kIdle = 6;         // seconds without a touch before the hand comes
    static constexpr double kTapCycle = 2.5;   // seconds of one showing of a tap, then again
    static constexpr double kDragCycle = 3.5;  // of a drag
    static constexpr double kLook = 0.25;      // seconds between looks at what is open
    static constexpr float kCopyAlpha = 0.5f;  // the carried copy of a piece is faint

private:
    struct Lesson {
        bool drag = false;
        std::string object;
        eng::Vec2 from, to;       // world units: the hand's fingertip at the start and the end
        eng::OverlaySprite copy;  // drag: the piece's frame where the piece is
        eng::Vec2 copyTravel;     // how far the copy goes
        double startedAt = 0;
    };

    void look(double now);
    void draw(double now);
    void hide();

    eng::World& world_;
    OfferRanking ranking_;
    double lastTouch_ = 0;  // game time
    double nextLook_ = 0;
    std::optional<Lesson> lesson_;
};

}  // namespace game
