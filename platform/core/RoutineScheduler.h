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
///
/// A waiting routine costs nothing per frame: waits are filed by kind (the next frame's list, a
/// heap per clock for timed waits, the list of awaited operations) and only the due ones are
/// visited. A routine's children run inside its own entry, so a parent waiting on a child is not
/// visited at all; the child hands control back when it ends.
///
/// Order in one routine phase: every due routine, in the order the routines were started (a child
/// counts as its outermost parent), then every due timer, in the order the timers were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts a routine: runs it up to its first suspension now. Returns 0 if it already ended.
    RoutineId start(Routine routine, ObjectHandle owner);
    /// Stops a routine and the children it awaits. A routine that is executing right now (it
    /// stops itself, or a routine it started stops it) ends when it next suspends.
    void stop(RoutineId id);
    void stopOwnedBy(ObjectHandle owner);
    /// Stops every routine and cancels every timer, for an engine that drops all its scenes.
    void stopAll();
    bool isRunning(RoutineId id) const;
    std::size_t runningCount() const { return liveTasks_; }
    /// The routine step running now, innermost: its slot (a step resumed inside another has
    /// another slot) and its owner; `kNone` and no owner outside every step. Fault reports name it.
    std::uint32_t resumingSlot() const { return resumingSlot_; }
    ObjectHandle resumingOwner() const { return resumingSlot_ == kNone ? ObjectHandle{} : tasks_[resumingSlot_].owner; }
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    /// Calls `action` after `firstDelay` seconds of scaled game time, then every `period` (0: once).
    TimerId startTimer(ObjectHandle owner, double firstDelay, double period, std::function<void()> action);
    void cancelTimer(TimerId id);
    void cancelTimersOwnedBy(ObjectHandle owner);

    /// The routine phase: resumes every routine whose wait is over, then fires due timers.
    /// Refuses (std::logic_error) when called from inside a routine phase.
    void run();

    /// Files the wait of the routine being resumed now (the awaitables call it).
    void suspend(std::coroutine_handle<> leaf, const RoutineWait& wait);

private:
    /// One started routine with the children it awaits.
    struct Task {
        Routine::Handle root;
        std::coroutine_handle<> leaf;  ///< the frame to resume; set while suspended
        ObjectHandle owner;
        std::uint64_t order = 0;  ///< start sequence, for the resumption order
        std::uint64_t suspendedFrame = 0;
        std::uint32_t generation = 1;
        bool live = false;
        bool executing = false;
        bool stopRequested = false;
    };
    struct Timer {
        std::function<void()> action;
        ObjectHandle owner;
        double next = 0;
        double period = 0;
        std::uint64_t order = 0;
        std::uint64_t firedPass = 0;
        std::uint32_t generation = 1;
        bool live = false;
    };
    /// A filed wait or a scheduled timer. A routine or timer has one at a time, taken when it is
    /// resumed or fired; it goes stale when its slot is released (the generation moves on).
    struct Wake {
        double at;
        std::uint64_t order;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    /// A wait for the next frame: the slot and its generation are all it needs.
    struct FrameWake {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct OperationWake {
        Wake wake;
        std::shared_ptr<AsyncOperation> operation;
    };

    template <class W>
    static bool current(const Task& task, const W& wake) {
        return task.live && task.generation == wake.generation;
    }
    static bool current(const Timer& timer, const Wake& wake) { return timer.live && timer.generation == wake.generation; }
    void takeDue(std::vector<Wake>& heap, double now, std::uint64_t frame);
    void keepForNextFrame(std::uint32_t slot);
    void resume(std::uint32_t slot);
    void release(std::uint32_t slot);
    void runTimers();
    void releaseTimer(std::uint32_t slot);

    Engine& engine_;
    std::vector<Task> tasks_;
    std::vector<std::uint32_t> freeTasks_;
    std::size_t liveTasks_ = 0;
    std::vector<FrameWake> nextFrame_;  ///< in the order filed; `nextFrameSorted_` while that is start order
    bool nextFrameSorted_ = true;
    std::uint64_t lastFiledOrder_ = 0;
    std::vector<FrameWake> spareList_;
    std::vector<Wake> scaledWaits_;  ///< min-heap by time, then start order
    std::vector<Wake> realWaits_;  ///< min-heap by time, then start order
    std::vector<OperationWake> operationWaits_;
    std::vector<Wake> due_;
    std::vector<Wake> notYet_;
    std::uint32_t resumingSlot_ = kNone;  ///< the task being resumed now, innermost
    std::vector<Timer> timers_;
    std::vector<std::uint32_t> freeTimers_;
    std::vector<Wake> timerHeap_;  ///< min-heap by next time, then start order
    std::uint64_t nextOrder_ = 1;
    std::uint64_t pass_ = 0;
    bool running_ = false;
};

}  // namespace talon
