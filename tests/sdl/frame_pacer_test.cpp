#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/platform/sdl/FramePacer.h"

using eng::sdl::FramePacer;
using namespace std::chrono_literals;

namespace {

// The pacer on a clock of its own: a frame's work moves the clock on by
// hand, a wait moves it to the moment waited for.
struct PacedClock {
    FramePacer::Clock::time_point now{};
    std::vector<FramePacer::Clock::duration> waits;  // from the start of the clock, each wait's moment

    FramePacer pacer(double rate, bool displayWaits) {
        return FramePacer(
            rate, displayWaits, [this] { return now; },
            [this](FramePacer::Clock::time_point t) {
                waits.push_back(t.time_since_epoch());
                if (t > now) now = t;
            });
    }
    // One frame: waits for its moment, works for `work`, presents or not.
    void frame(FramePacer& p, FramePacer::Clock::duration work, bool presented = true) {
        p.beginFrame();
        now += work;
        p.endFrame(presented);
    }
};

constexpr auto kPeriod = std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(0.01));

}  // namespace

// Where presenting does not wait for the display, each frame begins one
// period after the one before, however long its work took: the rate is the
// display's exactly, not a whole number of milliseconds.
TEST(FramePacer, KeepsTheRateWherePresentingDoesNotWait) {
    PacedClock c;
    FramePacer p = c.pacer(100, false);
    c.frame(p, 3ms);
    c.frame(p, 7ms);
    c.frame(p, 1ms);
    c.frame(p, 9ms);
    ASSERT_EQ(c.waits.size(), 3u);
    for (size_t k = 0; k < c.waits.size(); ++k) EXPECT_EQ(c.waits[k], kPeriod * static_cast<int>(k + 1)) << k;
}

// A frame a little late does not push the next ones back; one late by more
// than a period starts the count again from where it ended.
TEST(FramePacer, ALateFrameDoesNotPushTheOthersBack) {
    PacedClock c;
    FramePacer p = c.pacer(100, false);
    c.frame(p, 2ms);
    c.frame(p, 14ms);  // ends 4 ms after the next frame's moment
    c.frame(p, 2ms);   // begins at once, late, and still ends in time
    c.frame(p, 2ms);
    ASSERT_EQ(c.waits.size(), 3u);
    EXPECT_EQ(c.waits[1], 2 * kPeriod);  // in the past: no wait
    EXPECT_EQ(c.waits[2], 3 * kPeriod);
    c.frame(p, 45ms);  // begins at 40 ms and ends at 85: more than a period behind
    size_t before = c.waits.size();
    c.frame(p, 1ms);  // begins at once, at 85 ms
    EXPECT_EQ(c.waits.size(), before);
    c.frame(p, 1ms);
    EXPECT_EQ(c.waits.back(), 85ms + kPeriod);
}

// Where presenting waits for the display, a presented frame is followed at
// once; a frame left out (its picture had not changed) is waited for in its
// place, one period after the last frame began.
TEST(FramePacer, FollowsTheDisplayAndStandsInForAFrameNotPresented) {
    PacedClock c;
    FramePacer p = c.pacer(100, true);
    c.frame(p, 10ms);  // the display held it for its period
    c.frame(p, 10ms);
    EXPECT_TRUE(c.waits.empty());
    c.frame(p, 1ms, false);
    c.frame(p, 1ms, false);
    ASSERT_EQ(c.waits.size(), 1u);
    EXPECT_EQ(c.waits[0], 20ms + kPeriod);
    c.frame(p, 1ms, false);
    EXPECT_EQ(c.waits.back(), 20ms + 2 * kPeriod);
    EXPECT_TRUE(p.displayWaits());
}

// A display that says it waits but lets presented frames through at once
// (vsync off in the driver) is paced as one that does not wait.
TEST(FramePacer, ADisplayThatDoesNotWaitAfterAllIsPaced) {
    PacedClock c;
    FramePacer p = c.pacer(100, true);
    for (int k = 0; k < 40; ++k) c.frame(p, 1ms);
    EXPECT_FALSE(p.displayWaits());
    size_t before = c.waits.size();
    c.frame(p, 1ms);
    c.frame(p, 1ms);
    EXPECT_EQ(c.waits.size(), before + 2);
    EXPECT_EQ(c.waits.back() - c.waits[c.waits.size() - 2], kPeriod);
}

// Asked for no pacing (a rate of 0: vsync turned off), frames follow one another at once.
TEST(FramePacer, ARateOfNothingPacesNothing) {
    PacedClock c;
    FramePacer p = c.pacer(0, false);
    for (int k = 0; k < 5; ++k) c.frame(p, 1ms, k % 2 == 0);
    EXPECT_TRUE(c.waits.empty());
}
