// Level 1's tools dragged where a child should not take them: past the edges
// of the window, and, in a wide window that shows the places where the tools
// and the ball wait off the stage, onto those. The tools' triggers break only
// crack zones, so the level still plays to its end and "next" loads level 2.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/level1/Level1Fixture.h"

namespace level1test {
namespace {

using ::testing::IsEmpty;

// A tool carried toward `to` (its position) and held there a moment, while
// the stage that `handOver` began is the player's.
struct StrayDrag {
    const char* name;
    eng::Vec2 screen;  // the window, pixels
    const char* handOver;
    const char* tool;
    eng::Vec2 to;
    bool inView;  // `to` lies in the view, where the tool can be carried all the way
};

// A window of 16:9 shows x from -5.7 to 5.7; one of 32:9 from -11.4 to 11.4,
// where the drill waiting to come in at the right and the ball parked at the
// left are in view.
constexpr eng::Vec2 kWindow{1280, 720};
constexpr eng::Vec2 kWideWindow{2560, 720};

const StrayDrag kStrayDrags[] = {
    // The mouse leaves the window while it drags: the drill above the top
    // edge, over the "next" button waiting there; the hammer far to the left,
    // into the parked ball's trigger.
    {"DrillAboveTheTopEdge", kWindow, "bomb1", "drill", {3.6f, 5.0f}, false},
    {"HammerFarLeft", kWindow, "hm", "hammer", {-10.9f, 1.2f}, false},
    // In view in a wide window: the hammer onto the waiting drill, whose
    // trigger would break it, and onto the parked ball's trigger.
    {"HammerOntoTheWaitingDrill", kWideWindow, "hm", "hammer", {9.0f, -1.0f}, true},
    {"HammerOntoTheParkedBall", kWideWindow, "b5", "hammer", {-10.9f, 1.2f}, true},
};

void PrintTo(const StrayDrag& d, std::ostream* os) { *os << d.name; }

// What the triggers broke that is not a crack zone ("Trigger next").
std::vector<std::string> brokenBesideCracks(const std::vector<std::string>& log) {
    static const std::vector<std::string> kTriggers{"Trigger ball", "Trigger hammerHit", "Trigger drill"};
    std::vector<std::string> r;
    for (const auto& l : log)
        if (l.starts_with("Trigger ") && !l.starts_with("Trigger crack") &&
            std::find(kTriggers.begin(), kTriggers.end(), l) == kTriggers.end())
            r.push_back(l);
    return r;
}

class StrayDrags : public Level1, public ::testing::WithParamInterface<StrayDrag> {
protected:
    StrayDrags() : Level1(GetParam().screen) {}
};

// The tool is carried there and back to where it waits; then the level is
// played to its end and "next" is tapped.
TEST_P(StrayDrags, BreakNothingTheLevelNeedsAndTheLevelFinishes) {
    const StrayDrag& d = GetParam();
    playUntil(d.handOver);
    const eng::Vec2 rest = pos(d.tool).xy();
    const eng::Vec2 grip = h.aimAt(d.tool);
    h.press(d.tool);
    h.step();
    h.moveTo(grip + (d.to - rest));
    h.step(10);
    ASSERT_NE(w.tryFind(d.tool), nullptr) << "a trigger broke the " << d.tool;
    EXPECT_EQ(order(d.tool), 100) << "held";
    if (d.inView) {
        EXPECT_NEAR(pos(d.tool).x, d.to.x, 1e-3) << "carried there";
        EXPECT_NEAR(pos(d.tool).y, d.to.y, 1e-3) << "carried there";
    }
    h.moveTo(grip);
    h.step();
    h.release();
    h.step();

    playUntil("play11");
    h.stepSeconds(1.2);  // "next" drops in
    ASSERT_NE(w.tryFind("next"), nullptr);
    h.tap("next");
    ASSERT_TRUE(runUntilLoad());
    EXPECT_EQ(h.eventsOf(eng::EventType::Load).front().index, 2) << "next loads level 2";
    EXPECT_THAT(brokenBesideCracks(h.logLines()), IsEmpty());
    EXPECT_THAT(h.faults(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Level1, StrayDrags, ::testing::ValuesIn(kStrayDrags),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level1test
