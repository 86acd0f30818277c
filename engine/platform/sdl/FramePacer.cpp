#include "engine/platform/sdl/FramePacer.h"

#include <utility>

namespace eng::sdl {

namespace {

// Presents that come back this much sooner than a period, this many times in
// a row, show a display that does not wait after all.
constexpr double kQuick = 0.5;
constexpr int kQuickInARow = 30;

}  // namespace

FramePacer::FramePacer(double framesPerSecond, bool displayWaits, Now now, SleepUntil sleepUntil)
    : now_(std::move(now)),
      sleepUntil_(std::move(sleepUntil)),
      rate_(framesPerSecond > 0 ? framesPerSecond : 0),
      displayWaits_(displayWaits) {
    if (rate_ > 0) period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
}

void FramePacer::beginFrame() {
    if (rate_ <= 0) return;
    Clock::time_point now = now_();
    if (!started_) {
        started_ = true;
        moment_ = now;
        return;
    }
    if (presented_ && displayWaits_) {
        // Presenting held the last frame back to the display's moment: this one begins now.
        tooQuick_ = now - moment_ < period_ * kQuick ? tooQuick_ + 1 : 0;
        if (tooQuick_ >= kQuickInARow) displayWaits_ = false;
        moment_ = now;
        return;
    }
    moment_ += period_;
    if (now - moment_ > period_)
        moment_ = now;
    else
        sleepUntil_(moment_);
}

void FramePacer::endFrame(bool presented) { presented_ = presented; }

}  // namespace eng::sdl
