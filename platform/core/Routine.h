#pragma once

#include "platform/core/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace talon {

using RoutineId = std::uint64_t;
using TimerId = std::uint64_t;

/// What a suspended routine waits for; the scheduler tests it once per frame, in the routine
/// phase, and never resumes a routine in the frame it suspended.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Operation, Child } kind = Kind::None;
    double until = 0;                          ///< seconds on the scaled or unscaled clock
    std::shared_ptr<AsyncOperation> operation;  ///< for Operation
    AsyncOperation* operationRef = nullptr;     ///< for Operation awaited by reference
    RoutineId child = 0;                        ///< for Child
    std::uint64_t suspendedFrame = 0;
};

/// A deferred routine: a C++20 coroutine returning `Routine`. It does not run until started
/// with `Behaviour::StartRoutine`, which runs its steps up to the first suspension at once.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        bool stopRequested = false;  ///< stopped while executing; dropped when it suspends
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    struct ChildAwaiter;
    /// Awaiting a routine from another routine starts it under the same owner and resumes the
    /// caller once it has finished.
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

namespace detail {
/// Records a wait in the suspended routine's promise; defined by the scheduler.
void suspendOn(Routine::Handle handle, RoutineWait wait);
}  // namespace detail

/// Waits this many seconds of scaled game time (held while the time scale is 0).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits this many seconds of unscaled time.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Awaiting a shared operation (`co_await op` where op is a shared_ptr) waits until it is done.
template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op>
struct OperationAwaiter {
    std::shared_ptr<Op> operation;
    bool await_ready() const noexcept { return operation->isDone(); }
    void await_suspend(Routine::Handle h) const {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Operation;
        wait.operation = operation;
        detail::suspendOn(h, std::move(wait));
    }
    void await_resume() const noexcept {}
};

template <class Op>
    requires std::is_base_of_v<AsyncOperation, Op>
OperationAwaiter<Op> operator co_await(std::shared_ptr<Op> operation) {
    return {std::move(operation)};
}

}  // namespace talon
