#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tests/support/GameHarness.h"

namespace scenetest {

// How far clear of the banner's strip whatever waits for the child stays: 12
// pixels at 720p (where the stage's 6.4 world units are 720 pixels high), so
// that a finger aimed at its edge does not land on the advertisement.
inline constexpr float kClearOfStrip = 12 * 6.4f / 720;

// A box in world units.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Plays one scene the way a child would, from its load to the load it asks
// for: taps whatever waits for a tap, drags whatever waits for a drag onto
// its outline (the object named like it with "a" appended) or, without one,
// sweeps it over the whole view until it snaps in, and presses the back key
// once. Every frame it looks at everything the child could touch that stands
// still in the view: each sprite button that is on, each UI button that takes
// clicks and each piece that carries a drag handler, by its touch box.
class ChildPlayer {
public:
    struct Result {
        bool finished = false;           // the scene asked for a load, or the game quit
        std::vector<std::string> under;  // "object" waiting at (x, y) with its box in or near the strip
        int waits = 0;                   // places where something waited for the child
        std::string story;               // what the child did, for failure messages
    };

    // Builds the harness and arrives at build index `index` as a player would.
    explicit ChildPlayer(int index);
    // The same for a scene built from code, after the main menu's first frame.
    explicit ChildPlayer(const eng::SceneBuilder& scene);
    Result play(double limitSeconds);

private:
    enum class Kind { Button, UiButton, Piece };
    struct Touchable {
        eng::Object* object;
        Kind kind;
        Box box;
    };
    struct Watch {
        eng::Vec3 pos;
        int still = 0;         // frames it has stood still
        long since = 0;        // frame it started standing still
        bool counted = false;  // its place has been looked at
    };

    std::vector<Touchable> touchables();
    bool inView(const Box& b) const;
    bool underStrip(const Box& b) const;
    void look(Result& r);
    bool act(Result& r);
    void sweep(const std::string& piece);
    bool carriesHandler(const std::string& piece);
    bool ended();
    void start();

    gametest::GameHarness h_;
    size_t eventsAtStart_ = 0;
    Box view_;
    Box strip_;  // the advertisement banner's strip (eng::bannerStripInWorld)
    bool bannerAtTop_ = false;
    bool pressedBack_ = false;
    std::map<std::string, Watch> watch_;  // by object name
    std::map<std::string, int> acted_;    // times the child has tapped or dragged it
};

}  // namespace scenetest
