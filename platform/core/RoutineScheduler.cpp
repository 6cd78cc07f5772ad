/*
 * Drives coroutines and timers through two slot tables whose ids pair a slot with a generation, so
 * a wake left behind by a released slot is recognised as stale and skipped. Resuming a routine
 * publishes the scheduler and the slot; the awaitable it then suspends on comes back through
 * `suspendOn`, which files one wake for that slot. Each frame `run` gathers the due wakes, resumes
 * their routines in start order and then fires timers. User code may start, stop or file more at
 * any step, so lists are moved out before it runs and table references are not used after it.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace talon {
namespace {

constexpr std::uint32_t slotOf(std::uint64_t id) { return static_cast<std::uint32_t>(id & 0xffffffffu); }
constexpr std::uint32_t generationOf(std::uint64_t id) { return static_cast<std::uint32_t>(id >> 32); }
// Slot 3 in generation 2 gives 0x200000003. Generations start at 1 and skip 0, so no id is ever 0,
// which is left to mean "none".
constexpr std::uint64_t idOf(std::uint32_t slot, std::uint32_t generation) { return (std::uint64_t(generation) << 32) | slot; }

// Heap order: the earliest time on top, ties by start order.
struct Later {
    template <class W>
    bool operator()(const W& a, const W& b) const {
        // The standard heap keeps the greatest element in front, so the comparison is reversed: of
        // the times 2 and 5, 5 ranks lower and 2 comes out first.
        return a.at != b.at ? a.at > b.at : a.order > b.order;
    }
};

template <class W>
void pushWake(std::vector<W>& heap, W wake) {
    heap.push_back(wake);
    std::push_heap(heap.begin(), heap.end(), Later{});
}

template <class W>
W popWake(std::vector<W>& heap) {
    std::pop_heap(heap.begin(), heap.end(), Later{});
    // `pop_heap` has moved the top to the back. The heap must not be empty; callers check first.
    W top = heap.back();
    heap.pop_back();
    return top;
}

template <class W>
void sortByOrder(std::vector<W>& wakes) {
    auto byOrder = [](const W& a, const W& b) { return a.order < b.order; };
    // Order numbers are unique, so an unstable sort still gives one fixed result.
    if (!std::is_sorted(wakes.begin(), wakes.end(), byOrder)) std::sort(wakes.begin(), wakes.end(), byOrder);
}

// The scheduler resuming a routine right now: the awaitables file their waits with it.
RoutineScheduler*& resumingScheduler() {
    // One pointer shared by every scheduler in the process and by all threads; `resume` saves and
    // restores it around each step.
    static RoutineScheduler* scheduler = nullptr;
    return scheduler;
}

}  // namespace

namespace detail {
void suspendOn(std::coroutine_handle<> leaf, const RoutineWait& wait) {
    RoutineScheduler* scheduler = resumingScheduler();
    // A throw from `await_suspend` resumes the coroutine, so this error surfaces at its own
    // `co_await`.
    if (!scheduler) throw std::logic_error("a routine waited outside the routine scheduler; start it with StartRoutine");
    scheduler->suspend(leaf, wait);
}
}  // namespace detail

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledTime;
    // The deadline is absolute: 2.5 seconds asked for at time 10 gives 12.5. Zero seconds is due
    // at once, yet still waits for a later frame, as `takeDue` compares frames too.
    w.until = Engine::current().clock().time + seconds;
    detail::suspendOn(h, w);
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<> h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = Engine::current().clock().unscaledTime + seconds;
    detail::suspendOn(h, w);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    // Never modified, so every next-frame wait can share it.
    static const RoutineWait nextFrame;
    detail::suspendOn(h, nextFrame);
}

RoutineScheduler::~RoutineScheduler() {
    // Destroying the root is enough: each awaiting frame holds the awaiter that owns its child, so
    // the whole chain goes with it.
    for (auto& t : tasks_)
        if (t.live) t.root.destroy();
}

RoutineId RoutineScheduler::start(Routine routine, ObjectHandle owner) {
    if (!routine) return 0;
    std::uint32_t slot;
    if (!freeTasks_.empty()) {
        slot = freeTasks_.back();
        freeTasks_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(tasks_.size());
        tasks_.emplace_back();
    }
    // Valid only until `resume`, which may grow the table and move its entries.
    Task& t = tasks_[slot];
    t.root = routine.release();
    t.leaf = t.root;
    t.owner = owner;
    t.order = nextOrder_++;
    t.live = true;
    ++liveTasks_;
    // Taken before the first step: if the routine ends there, its slot is released and the
    // generation moves on, so the check below fails and 0 is returned.
    const RoutineId id = idOf(slot, t.generation);
    resume(slot);
    return isRunning(id) ? id : 0;
}

void RoutineScheduler::suspend(std::coroutine_handle<> leaf, const RoutineWait& wait) {
    TALON_ASSERT(resumingSlot_ != kNone, "a wait is filed only by the routine being resumed");
    const std::uint32_t slot = resumingSlot_;
    Task& t = tasks_[slot];
    // `resume` empties the leaf before each step, so one already set here means a second wait in
    // the same step.
    TALON_ASSERT(t.live && !t.leaf, "only the executing routine files a wait, once per step");
    t.leaf = leaf;
    t.suspendedFrame = engine_.clock().frameCount;
    // For a next-frame or operation wait the time is 0 and plays no part; the start order still
    // matters when due wakes are merged.
    Wake wake{wait.until, t.order, slot, t.generation};
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: keepForNextFrame(slot); break;
        case RoutineWait::Kind::ScaledTime: pushWake(scaledWaits_, wake); break;
        case RoutineWait::Kind::RealTime: pushWake(realWaits_, wake); break;
        case RoutineWait::Kind::Operation: operationWaits_.push_back({wake, wait.operation}); break;
    }
}

void RoutineScheduler::keepForNextFrame(std::uint32_t slot) {
    const Task& t = tasks_[slot];
    // Filing orders 4, 7, 5 clears the flag at 5. It stays cleared until `run` takes the list.
    if (t.order < lastFiledOrder_) nextFrameSorted_ = false;
    lastFiledOrder_ = t.order;
    nextFrame_.push_back({slot, t.generation});
}

void RoutineScheduler::resume(std::uint32_t slot) {
    // An empty leaf after the step shows that no wait was filed.
    std::coroutine_handle<> leaf = std::exchange(tasks_[slot].leaf, {});
    tasks_[slot].executing = true;
    // A step may start another routine, which resumes inside this one, so the outer slot and
    // scheduler are kept and put back.
    const std::uint32_t outerSlot = std::exchange(resumingSlot_, slot);
    RoutineScheduler* outer = std::exchange(resumingScheduler(), this);
    leaf.resume();
    resumingScheduler() = outer;
    resumingSlot_ = outerSlot;
    // The step may have started routines, so the table may have moved.
    Task& t = tasks_[slot];
    t.executing = false;
    // Only the root's end counts: a child that ends passes control to its parent within the same
    // `resume` call.
    if (t.root.done()) {
        // Copied out first, as `release` destroys the promise that holds it.
        std::exception_ptr error = t.root.promise().error;
        release(slot);
        if (error) engine_.reportException(error, "routine");
        return;
    }
    // Any wait this step filed goes stale with the release, so it need not be searched for.
    if (t.stopRequested) {
        release(slot);
        return;
    }
    // Suspended without filing a wait: nothing here would ever resume it, so it is dropped and
    // reported.
    if (!t.leaf) {
        release(slot);
        engine_.reportException(std::make_exception_ptr(std::logic_error("a routine suspended on something other than a routine wait")),
                                "routine");
    }
}

void RoutineScheduler::release(std::uint32_t slot) {
    Task& t = tasks_[slot];
    TALON_ASSERT(t.live && !t.executing, "a routine's frame is destroyed only while it is suspended");
    Routine::Handle root = t.root;
    // The new generation makes old ids and wakes for this slot stale. On overflow, 0xffffffff goes
    // to 1, not 0.
    const std::uint32_t generation = t.generation + 1 == 0 ? 1 : t.generation + 1;
    t = Task{};
    t.generation = generation;
    freeTasks_.push_back(slot);
    --liveTasks_;
    // Last, as the frames' locals may call back into the scheduler as they go.
    root.destroy();
}

void RoutineScheduler::stop(RoutineId id) {
    if (!isRunning(id)) return;
    const std::uint32_t slot = slotOf(id);
    // The frame of an executing routine is still on the call stack and cannot be destroyed;
    // `resume` releases it once the step returns. Until then `isRunning` already says false, so a
    // repeated stop does nothing.
    if (tasks_[slot].executing)
        tasks_[slot].stopRequested = true;
    else
        release(slot);
}

void RoutineScheduler::stopOwnedBy(ObjectHandle owner) {
    if (liveTasks_ == 0) return;
    // Indexed, with the size read each time, because destroying a frame may run code that starts
    // routines and grows the table.
    for (std::uint32_t slot = 0; slot < tasks_.size(); ++slot)
        if (tasks_[slot].live && tasks_[slot].owner == owner) stop(idOf(slot, tasks_[slot].generation));
}

void RoutineScheduler::stopAll() {
    for (std::uint32_t slot = 0; slot < tasks_.size(); ++slot)
        if (tasks_[slot].live) stop(idOf(slot, tasks_[slot].generation));
    // Heap entries of cancelled timers stay behind and are dropped as stale when they come up.
    for (std::uint32_t slot = 0; slot < timers_.size(); ++slot)
        if (timers_[slot].live) releaseTimer(slot);
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    const std::uint32_t slot = slotOf(id);
    // Id 0 fails here too, as no slot has generation 0.
    return slot < tasks_.size() && tasks_[slot].live && tasks_[slot].generation == generationOf(id) && !tasks_[slot].stopRequested;
}

void RoutineScheduler::takeDue(std::vector<Wake>& heap, double now, std::uint64_t frame) {
    // Wakes that are due by time but were filed in this very frame are set aside and pushed back
    // after the loop. Pushed back inside it, they would come straight to the top again and it
    // would never end.
    notYet_.clear();
    while (!heap.empty() && heap.front().at <= now) {
        Wake w = popWake(heap);
        const Task& t = tasks_[w.slot];
        if (!current(t, w)) continue;
        (t.suspendedFrame < frame ? due_ : notYet_).push_back(w);
    }
    for (const Wake& w : notYet_) pushWake(heap, w);
}

void RoutineScheduler::run() {
    if (running_) throw std::logic_error("the routine phase cannot run from inside a routine or a timer");
    running_ = true;
    const Clock& clock = engine_.clock();
    const std::uint64_t frame = clock.frameCount;

    due_.clear();
    takeDue(scaledWaits_, clock.time, frame);
    takeDue(realWaits_, clock.unscaledTime, frame);
    std::size_t kept = 0;
    // Compacts the list in place: stale entries drop out, finished ones move to the due list, the
    // rest slide down keeping their order.
    for (auto& o : operationWaits_) {
        if (!current(tasks_[o.wake.slot], o.wake)) continue;
        if (tasks_[o.wake.slot].suspendedFrame < frame && o.operation->isDone())
            due_.push_back(o.wake);
        else
            operationWaits_[kept++] = std::move(o);
    }
    operationWaits_.resize(kept);

    // The next frame's list is resumed in place when nothing else is due and it is in start
    // order, which is the common case; otherwise everything due is merged by start order.
    const bool inPlace = due_.empty() && nextFrameSorted_;
    // The buffers rotate to keep their capacity: this list is taken out, the spare one receives
    // the waits filed while resuming, and the emptied one becomes the next spare.
    std::vector<FrameWake> due = std::move(nextFrame_);
    nextFrame_ = std::move(spareList_);
    nextFrame_.clear();
    nextFrameSorted_ = true;
    lastFiledOrder_ = 0;
    if (!inPlace) {
        // With a timed routine of order 3 due and next-frame routines 2 and 5, the merged list
        // runs 2, 3, 5.
        for (const FrameWake& w : due)
            if (current(tasks_[w.slot], w)) due_.push_back({0, tasks_[w.slot].order, w.slot, w.generation});
        sortByOrder(due_);
        due.clear();
        for (const Wake& w : due_) due.push_back({w.slot, w.generation});
        due_.clear();
    }
    // Resuming may start routines and file waits, but never adds to this frame's due list. An
    // owner destroyed by the engine stops its routines; the look-up catches owners that went
    // some other way, and one owner found alive stays so for the next of its routines, as
    // nothing but the engine runs in between.
    ObjectHandle aliveOwner;
    for (const FrameWake& w : due) {
        Task& t = tasks_[w.slot];
        if (!current(t, w)) continue;  // stopped by a routine resumed before it
        // Filed earlier in this same frame, for example by a routine started before the phase; it
        // goes back on the list for the next one.
        if (t.suspendedFrame >= frame) {
            keepForNextFrame(w.slot);
            continue;
        }
        if (!(t.owner == aliveOwner)) {
            if (!Object::lookup(t.owner)) {
                release(w.slot);
                continue;
            }
            aliveOwner = t.owner;
        }
        resume(w.slot);
    }
    due.clear();
    spareList_ = std::move(due);

    // Timers come after the routines, so one that a routine has just started with no delay fires
    // in this frame.
    runTimers();
    running_ = false;
}

TimerId RoutineScheduler::startTimer(ObjectHandle owner, double firstDelay, double period, std::function<void()> action) {
    std::uint32_t slot;
    if (!freeTimers_.empty()) {
        slot = freeTimers_.back();
        freeTimers_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(timers_.size());
        timers_.emplace_back();
    }
    Timer& t = timers_[slot];
    t.action = std::move(action);
    t.owner = owner;
    // Counted on the scaled clock, so a time scale of 0 holds timers as well.
    t.next = engine_.clock().time + firstDelay;
    t.period = period;
    t.order = nextOrder_++;
    t.live = true;
    pushWake(timerHeap_, Wake{t.next, t.order, slot, t.generation});
    return idOf(slot, t.generation);
}

void RoutineScheduler::releaseTimer(std::uint32_t slot) {
    Timer& t = timers_[slot];
    const std::uint32_t generation = t.generation + 1 == 0 ? 1 : t.generation + 1;
    t = Timer{};
    t.generation = generation;
    freeTimers_.push_back(slot);
}

void RoutineScheduler::cancelTimer(TimerId id) {
    const std::uint32_t slot = slotOf(id);
    if (slot < timers_.size() && timers_[slot].live && timers_[slot].generation == generationOf(id)) releaseTimer(slot);
}

void RoutineScheduler::cancelTimersOwnedBy(ObjectHandle owner) {
    for (std::uint32_t slot = 0; slot < timers_.size(); ++slot)
        if (timers_[slot].live && timers_[slot].owner == owner) releaseTimer(slot);
}

void RoutineScheduler::runTimers() {
    // Each timer fires at most once a pass; one started by a timer of this pass fires in it too
    // when it is already due.
    const double now = engine_.clock().time;
    const std::uint64_t pass = ++pass_;
    std::vector<Wake> batch;
    std::vector<Wake> firedThisPass;
    // Repeats until a sweep finds nothing new, to pick up due timers started by the actions of the
    // previous batch.
    for (;;) {
        batch.clear();
        while (!timerHeap_.empty() && timerHeap_.front().at <= now) {
            Wake w = popWake(timerHeap_);
            const Timer& t = timers_[w.slot];
            // A repeating timer that is still due after firing is parked until the loop ends, or
            // it would fire again in this pass.
            if (!current(t, w)) continue;
            (t.firedPass == pass ? firedThisPass : batch).push_back(w);
        }
        if (batch.empty()) break;
        sortByOrder(batch);
        for (const Wake& w : batch) {
            Timer& t = timers_[w.slot];
            if (!current(t, w)) continue;  // cancelled by a timer fired before it
            if (!Object::lookup(t.owner)) {
                releaseTimer(w.slot);
                continue;
            }
            // Copied because releasing the slot clears the stored action, and the action itself
            // may start timers and move the table.
            std::function<void()> action = t.action;
            const ObjectHandle owner = t.owner;
            t.firedPass = pass;
            if (t.period > 0) {
                // Stepped from the planned time, not from now, so the rhythm does not drift. With
                // period 1, planned time 5 and now 7.5, it fires once and moves to 6, then catches
                // up by one firing a pass.
                t.next += t.period;
                // Rescheduled before the action runs, so an action that cancels its own timer
                // makes this wake stale.
                pushWake(timerHeap_, Wake{t.next, t.order, w.slot, t.generation});
            } else {
                releaseTimer(w.slot);
            }
            engine_.guarded(owner, "timer", action);
        }
    }
    for (const Wake& w : firedThisPass) pushWake(timerHeap_, w);
}

}  // namespace talon
