#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace eng::sdl {

// Paces a window's frames to the display's rate: a frame begins at its
// moment, one period after the last one's, so the rate is exact on average
// and a frame a little late does not push back the ones after it (a frame
// more than a period late starts the count again). Where presenting a frame
// waits for the display (vsync), the next one begins when it returns; where
// it does not (a virtual display, a software renderer, a display that does
// not wait after all), or when a frame was not presented (its picture had
// not changed), the pacer waits instead. A rate of 0 paces nothing.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // The clock and the wait (tests give their own).
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    FramePacer() = default;
    FramePacer(
        double framesPerSecond, bool displayWaits, Now now = Clock::now,
        SleepUntil sleepUntil = [](Clock::time_point t) { std::this_thread::sleep_until(t); });

    // Before a frame: waits for its moment.
    void beginFrame();
    // After a frame: whether it was presented.
    void endFrame(bool presented);

    double framesPerSecond() const { return rate_; }
    // Presenting waits for the display, as far as the pacer has seen.
    bool displayWaits() const { return displayWaits_; }

private:
    Now now_ = Clock::now;
    SleepUntil sleepUntil_;
    double rate_ = 0;
    Clock::duration period_{};
    bool displayWaits_ = false;
    bool started_ = false;
    bool presented_ = false;  // the last frame was presented
    int tooQuick_ = 0;        // frames in a row that presenting did not hold back
    Clock::time_point moment_{};
};

}  // namespace eng::sdl
