#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class World;
class Behaviour;

// Delayed calls by name and timed routines. Both belong to a behaviour and
// end with it: a destroyed behaviour or an unloaded scene drops them.
class Scheduler {
public:
    explicit Scheduler(World& world) : world_(world) {}
    ~Scheduler();

    // Call `method` by name on `target` after `seconds` of game time. An
    // unknown or empty name does nothing and reports nothing.
    void after(Behaviour& target, double seconds, std::string method);
    // Start a routine now: it runs until its first wait before this returns.
    void start(Behaviour& owner, Routine routine);
    // Drop every delayed call and routine of the behaviour (safe at any time).
    // A routine's frame is freed at once, while its behaviour still exists;
    // only a routine that is running right now is freed at the end of the frame.
    void dropOwner(const Behaviour& owner);
    void stopRoutines(const Behaviour& owner);
    // Drops everything (the world is going); nothing may be running.
    void clear();

    void runDelayedCalls();
    void runRoutines();
    // Frees cancelled routines; called at the end of the frame.
    void sweep();

    size_t routineCount() const;
    size_t delayedCount() const { return calls_.size(); }
    double now(RoutineState::Wait kind) const;
    long frame() const;

private:
    struct Call {
        Behaviour* target;
        ObjectId object;
        double due;
        std::string method;
    };
    struct Entry {
        Behaviour* owner;
        ObjectId object;
        std::unique_ptr<RoutineState> state;
        Routine root;
        bool cancelled = false;
        bool running = false;
    };
    void resume(Entry& e);
    static void cancel(Entry& e);
    bool due(const RoutineState& s) const;

    World& world_;
    std::vector<Call> calls_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace eng
