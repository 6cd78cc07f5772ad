#include "platform/core/RoutineScheduler.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <string>

namespace talon {
namespace {

// Routines being resumed right now, innermost last; stopping one of them is deferred until it
// suspends, since its frame is still executing.
std::vector<RoutineId>& runningStack() {
    static std::vector<RoutineId> s;
    return s;
}

ObjectHandle& currentOwner() {
    static ObjectHandle o;
    return o;
}

}  // namespace

namespace detail {
void suspendOn(Routine::Handle handle, RoutineWait wait) {
    wait.suspendedFrame = Engine::current().clock().frameCount;
    handle.promise().wait = std::move(wait);
}
}  // namespace detail

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledTime;
    w.until = Engine::current().clock().time + seconds;
    detail::suspendOn(h, std::move(w));
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = Engine::current().clock().unscaledTime + seconds;
    detail::suspendOn(h, std::move(w));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    detail::suspendOn(h, std::move(w));
}

bool Routine::ChildAwaiter::await_suspend(Handle caller) {
    auto& scheduler = Engine::current().routines();
    RoutineId id = scheduler.start(std::move(child), currentOwner());
    if (id == 0) return false;
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    w.child = id;
    detail::suspendOn(caller, std::move(w));
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::start(Routine routine, ObjectHandle owner) {
    if (!routine) return 0;
    Entry entry{nextId_++, routine.release(), owner};
    if (!resume(entry)) return 0;
    entries_.push_back(entry);
    return entry.id;
}

bool RoutineScheduler::resume(Entry& entry) {
    auto& stack = runningStack();
    ObjectHandle previousOwner = currentOwner();
    RoutineId previous = current_;
    stack.push_back(entry.id);
    current_ = entry.id;
    currentOwner() = entry.owner;
    entry.handle.resume();
    current_ = previous;
    currentOwner() = previousOwner;
    stack.pop_back();

    auto& promise = entry.handle.promise();
    bool stopped = promise.stopRequested;
    if (promise.error) {
        auto error = promise.error;
        entry.handle.destroy();
        entry.handle = {};
        engine_.reportException(error, "routine");
        return false;
    }
    if (entry.handle.done() || stopped) {
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    return true;
}

bool RoutineScheduler::ready(const RoutineWait& wait) const {
    const Clock& clock = engine_.clock();
    bool laterFrame = clock.frameCount > wait.suspendedFrame;
    switch (wait.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return laterFrame;
        case RoutineWait::Kind::ScaledTime: return laterFrame && clock.time >= wait.until;
        case RoutineWait::Kind::RealTime: return laterFrame && clock.unscaledTime >= wait.until;
        case RoutineWait::Kind::Operation:
            return laterFrame && (wait.operation ? wait.operation->isDone() : wait.operationRef->isDone());
        case RoutineWait::Kind::Child: return !isRunning(wait.child);
    }
    return true;
}

void RoutineScheduler::stop(RoutineId id) {
    auto& stack = runningStack();
    for (auto& e : entries_) {
        if (e.id != id || !e.handle) continue;
        if (std::find(stack.begin(), stack.end(), id) != stack.end()) {
            e.handle.promise().stopRequested = true;
        } else {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void RoutineScheduler::stopOwnedBy(ObjectHandle owner) {
    std::vector<RoutineId> ids;
    for (auto& e : entries_)
        if (e.owner == owner && e.handle) ids.push_back(e.id);
    for (RoutineId id : ids) stop(id);
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && e.handle; });
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.handle); }));
}

TimerId RoutineScheduler::startTimer(ObjectHandle owner, double firstDelay, double period, std::function<void()> action) {
    TimerId id = nextId_++;
    timers_.push_back({id, owner, engine_.clock().time + firstDelay, period, std::move(action)});
    return id;
}

void RoutineScheduler::cancelTimer(TimerId id) {
    for (auto& t : timers_)
        if (t.id == id) t.cancelled = true;
}

void RoutineScheduler::cancelTimersOwnedBy(ObjectHandle owner) {
    for (auto& t : timers_)
        if (t.owner == owner) t.cancelled = true;
}

void RoutineScheduler::run() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry entry = entries_[i];
        if (!entry.handle) continue;
        if (!Object::lookup(entry.owner)) {
            entry.handle.destroy();
            entries_[i].handle = {};
            continue;
        }
        if (entry.handle.promise().stopRequested) {
            entry.handle.destroy();
            entries_[i].handle = {};
            continue;
        }
        if (!ready(entry.handle.promise().wait)) continue;
        if (!resume(entry)) entries_[i].handle = {};
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });

    const double now = engine_.clock().time;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].cancelled) continue;
        if (!Object::lookup(timers_[i].owner)) {
            timers_[i].cancelled = true;
            continue;
        }
        if (now < timers_[i].next) continue;
        auto action = timers_[i].action;
        if (timers_[i].period > 0)
            timers_[i].next += timers_[i].period;
        else
            timers_[i].cancelled = true;
        engine_.guarded("timer", action);
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace talon
