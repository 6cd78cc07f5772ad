#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string_view>
#include <vector>

namespace talon {

class Engine;

/// Runs the engine's deferred routines and repeating timers in the routine phase of each frame.
/// Every routine and timer has an owner (a behaviour); it dies with the owner.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine: runs it up to its first suspension now. Returns 0 if it already ended.
    RoutineId start(Routine routine, ObjectHandle owner);
    void stop(RoutineId id);
    void stopOwnedBy(ObjectHandle owner);
    bool isRunning(RoutineId id) const;
    std::size_t runningCount() const;

    TimerId startTimer(ObjectHandle owner, double firstDelay, double period, std::function<void()> action);
    void cancelTimer(TimerId id);
    void cancelTimersOwnedBy(ObjectHandle owner);

    /// The routine phase: resumes every routine whose wait is over, then fires due timers.
    void run();

    /// The routine being resumed right now (for awaiting child routines).
    RoutineId currentRoutine() const { return current_; }

private:
    friend struct Routine::ChildAwaiter;
    struct Entry {
        RoutineId id;
        Routine::Handle handle;
        ObjectHandle owner;
    };
    struct Timer {
        TimerId id;
        ObjectHandle owner;
        double next;
        double period;
        std::function<void()> action;
        bool cancelled = false;
    };
    bool ready(const RoutineWait& wait) const;
    /// Resumes one routine; false once it has finished (and its frame was destroyed).
    bool resume(Entry& entry);

    Engine& engine_;
    std::vector<Entry> entries_;
    std::vector<Timer> timers_;
    RoutineId nextId_ = 1;
    RoutineId current_ = 0;
};

}  // namespace talon
