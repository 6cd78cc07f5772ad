#pragma once

#include "platform/core/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace talon {

using RoutineId = std::uint64_t;
using TimerId = std::uint64_t;

/// What a suspended routine waits for. The scheduler files it by kind (a list for the next frame,
/// a timer heap for each clock, a list of operations) and never resumes a routine in the frame it
/// suspended.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledTime, RealTime, Operation } kind = Kind::NextFrame;
    double until = 0;  ///< seconds on the scaled or unscaled clock
    std::shared_ptr<AsyncOperation> operation;  ///< for Operation
};

namespace detail {

/// Files the wait of the routine being resumed now; `leaf` is the innermost awaiting frame, the
/// one to resume. Defined by the scheduler.
void suspendOn(std::coroutine_handle<> leaf, const RoutineWait& wait);

/// What every routine's promise holds: the parent to resume when it ends, and what escaped it.
struct RoutinePromiseBase {
    std::coroutine_handle<> continuation;  ///< the awaiting parent; none for a started routine
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    /// Hands control straight back to the awaiting parent, so it resumes in the same step.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) const noexcept {
            auto parent = self.promise().continuation;
            return parent ? parent : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct RoutineResult {
    std::optional<T> value;
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
    T take() { return std::move(*value); }
};

template <>
struct RoutineResult<void> {
    void return_void() noexcept {}
    void take() noexcept {}
};

}  // namespace detail

/// A deferred routine: a C++20 coroutine returning `RoutineOf<T>` (`Routine` when it returns
/// nothing). It does not run until started with `Behaviour::StartRoutine`, which runs its steps
/// up to the first suspension at once, or until a routine awaits it (`co_await child()`).
///
/// Awaiting a routine makes it the awaiting routine's child: it runs at once, inside the parent's
/// step, and the parent resumes the moment it ends, with its result, or with its exception thrown
/// at the `co_await`. The parent owns it: stopping the parent stops the child.
template <class T>
class RoutineOf {
public:
    struct promise_type : detail::RoutinePromiseBase, detail::RoutineResult<T> {
        RoutineOf get_return_object() { return RoutineOf(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    RoutineOf() = default;
    explicit RoutineOf(Handle handle) : handle_(handle) {}
    RoutineOf(RoutineOf&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    RoutineOf& operator=(RoutineOf&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~RoutineOf() {
        if (handle_) handle_.destroy();
    }
    RoutineOf(const RoutineOf&) = delete;
    RoutineOf& operator=(const RoutineOf&) = delete;

    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    /// Awaits this routine as a child; owns its frame until the awaiting expression ends.
    class ChildAwaiter {
    public:
        explicit ChildAwaiter(Handle child) : child_(child) {}
        ChildAwaiter(ChildAwaiter&& other) noexcept : child_(std::exchange(other.child_, {})) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(ChildAwaiter&&) = delete;
        ~ChildAwaiter() {
            if (child_) child_.destroy();
        }
        bool await_ready() const {
            if (!child_) throw std::logic_error("awaited a routine that was already started or awaited");
            return false;
        }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child_.promise().continuation = parent;
            return child_;
        }
        T await_resume() {
            auto& promise = child_.promise();
            if (promise.error) std::rethrow_exception(promise.error);
            return promise.take();
        }

    private:
        Handle child_;
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter(release()); }

private:
    Handle handle_;
};

/// A routine that returns nothing: what behaviours start.
using Routine = RoutineOf<void>;

/// Waits this many seconds of scaled game time (held while the time scale is 0).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Waits this many seconds of unscaled time.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Awaiting a shared operation (`co_await op` where op is a shared_ptr) waits until it is done;
/// the scheduler polls it once per routine phase.
template <class Op>
requires std::is_base_of_v<AsyncOperation, Op>
struct OperationAwaiter {
    std::shared_ptr<Op> operation;
    bool await_ready() const noexcept { return operation->isDone(); }
    void await_suspend(std::coroutine_handle<> h) const {
        RoutineWait wait;
        wait.kind = RoutineWait::Kind::Operation;
        wait.operation = operation;
        detail::suspendOn(h, wait);
    }
    void await_resume() const noexcept {}
};

template <class Op>
requires std::is_base_of_v<AsyncOperation, Op> OperationAwaiter<Op>
operator co_await(std::shared_ptr<Op> operation) { return {std::move(operation)}; }

}  // namespace talon
