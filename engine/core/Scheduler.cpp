/*
 * Steps coroutines and fires named delayed calls for behaviours, timed by the world's game clock,
 * real clock and frame counter. An awaiter writes what it waits for into the RoutineState that a
 * root routine shares with those nested in it; due() reads it back and resume() runs the innermost
 * frame on. Cancelled entries keep their place in the list until sweep() erases them.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

namespace {
constexpr double kEpsilon = 1e-9;  // keeps 72 frames of 1/60 s equal to 1.2 s
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineState* st = h.promise().state;
    st->active = h;
    st->wait = kind;
    st->frame = st->scheduler->frame();
    // An absolute time on the clock that `kind` selects: waitSeconds(3) at game time 10 stores 13.
    // A Frame wait stores a value too, but due() does not read it.
    st->until = st->scheduler->now(kind) + seconds;
}

Scheduler::~Scheduler() = default;

double Scheduler::now(RoutineState::Wait kind) const {
    return kind == RoutineState::Wait::RealTime ? world_.time().realTime : world_.time().time;
}

long Scheduler::frame() const { return world_.time().frame; }

void Scheduler::after(Behaviour& target, double seconds, std::string method) {
    calls_.push_back({&target, target.object().id(), world_.time().time + seconds, std::move(method)});
}

void Scheduler::runDelayedCalls() {
    // Calls made by these calls are kept for their own time.
    std::vector<Call> due;
    std::vector<Call> keep;
    // Due calls move out before the first one runs, so a method that calls after() appends to
    // calls_ without disturbing the loop below.
    for (auto& c : calls_) (world_.time().time + kEpsilon >= c.due ? due : keep).push_back(std::move(c));
    calls_ = std::move(keep);
    for (auto& c : due)
        if (world_.get(c.object)) world_.callIfPresent(*c.target, c.method);
}

void Scheduler::start(Behaviour& owner, Routine routine) {
    if (!routine.handle()) return;
    auto e = std::make_unique<Entry>();
    e->owner = &owner;
    e->object = owner.object().id();
    e->state = std::make_unique<RoutineState>();
    e->state->scheduler = this;
    e->root = std::move(routine);
    // Must precede the first resume: awaiters in the body reach the scheduler through this
    // pointer.
    e->root.handle().promise().state = e->state.get();
    e->state->active = e->root.handle();
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    resume(ref);
}

void Scheduler::resume(Entry& e) {
    RoutineState& st = *e.state;
    st.wait = RoutineState::Wait::None;
    e.running = true;
    // Nested routines hand over here, one after the other (Routine.h).
    do {
        // Cleared before each resume, since only a nested routine's begin or end sets it again. If
        // A awaits B and B waits 2 s, the first pass hands over to B and the second ends the loop.
        st.handOver = false;
        st.active.resume();
    } while (st.handOver);
    e.running = false;
    // A failure in a nested routine lands here too: it hands nothight back, so its callers never
    // resume and the whole entry ends.
    if (st.failed) {
        world_.reportFault(world_.get(e.object), "routine", st.error);
        e.cancelled = true;
    } else if (st.done) {
        e.cancelled = true;
    }
}

bool Scheduler::due(const RoutineState& s) const {
    // Even a wait of zero seconds therefore lasts until a later frame.
    if (s.frame >= frame()) return false;
    switch (s.wait) {
        case RoutineState::Wait::Frame: return true;
        case RoutineState::Wait::GameTime: return world_.time().time + kEpsilon >= s.until;
        case RoutineState::Wait::RealTime: return world_.time().realTime + kEpsilon >= s.until;
        case RoutineState::Wait::None: return false;
    }
    return false;
}

void Scheduler::runRoutines() {
    // Index loop: routines started by a step are appended and wait for a later frame.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.cancelled || !due(*e.state)) continue;
        if (!world_.get(e.object)) {
            cancel(e);
            continue;
        }
        resume(e);
    }
}

void Scheduler::dropOwner(const Behaviour& owner) {
    stopRoutines(owner);
    std::erase_if(calls_, [&](const Call& c) { return c.target == &owner; });
}

void Scheduler::cancel(Entry& e) {
    e.cancelled = true;
    // The entry stays in its place until sweep(): runRoutines() may be walking them.
    if (!e.running) e.root = Routine();
}

void Scheduler::stopRoutines(const Behaviour& owner) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->owner == &owner) cancel(*entries_[i]);
}

void Scheduler::clear() {
    calls_.clear();
    entries_.clear();
}

void Scheduler::sweep() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->cancelled && !e->running; });
}

// Cancelled entries still awaiting sweep() are not counted.
size_t Scheduler::routineCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->cancelled; }));
}

}  // namespace eng
