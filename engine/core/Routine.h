#pragma once

#include <coroutine>
#include <exception>
#include <string>
#include <utility>

namespace eng {

class Scheduler;

// What a suspended routine waits for. Owned by the scheduler's entry so that
// nested routines (a routine awaiting another) share one.
struct RoutineState {
    enum class Wait { None, GameTime, RealTime, Frame };
    Scheduler* scheduler = nullptr;
    std::coroutine_handle<> active;  // the innermost suspended frame
    // `active` runs on at once, in the same step: a nested routine has just
    // begun (active is the inner one) or just ended (active is its caller).
    bool handOver = false;
    Wait wait = Wait::None;
    double until = 0;
    long frame = 0;  // the frame in which it suspended: nothing resumes in that frame again
    bool done = false;
    bool failed = false;
    std::string error;
};

// A timed routine: a coroutine owned by its behaviour and stepped by the
// scheduler. `co_await waitSeconds(3)`, `co_await waitRealSeconds(0.3)`,
// `co_await nextFrame()`, or `co_await otherRoutine()` to run one to its end.
// A routine never resumes another itself: it names the one to run next in
// its state and returns to the scheduler, which resumes that one at once.
// So the stack stays flat however many routines begin and end in one step,
// and no compiler needs tail calls for it (the page's WebAssembly has none
// on the browsers families keep: Safari before 18.2, Chrome before 112).
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (!p.continuation) {
                    p.state->done = true;
                } else if (!p.state->failed) {
                    p.state->active = p.continuation;
                    p.state->handOver = true;
                }
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            state->failed = true;
            try {
                throw;
            } catch (const std::exception& e) {
                state->error = e.what();
            } catch (...) {
                state->error = "unknown exception";
            }
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    // Awaiting a routine runs it inside the awaiting one until it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle parent) noexcept {
        RoutineState* st = parent.promise().state;
        h_.promise().state = st;
        h_.promise().continuation = parent;
        st->active = h_;
        st->handOver = true;
    }
    void await_resume() const noexcept {}

    Handle handle() const { return h_; }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineState::Wait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Wait this many seconds of game time (resumes in a later frame).
inline detail::WaitAwaiter waitSeconds(double s) { return {RoutineState::Wait::GameTime, s}; }
// Wait this many seconds of real time, whatever the game time does.
inline detail::WaitAwaiter waitRealSeconds(double s) { return {RoutineState::Wait::RealTime, s}; }
// Resume in the next frame.
inline detail::WaitAwaiter nextFrame() { return {RoutineState::Wait::Frame, 0}; }

}  // namespace eng
