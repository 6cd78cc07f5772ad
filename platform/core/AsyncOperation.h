#pragma once

#include <string>

namespace talon {

/// Something that finishes later: an HTTP request, a background scene load. The runtime polls
/// `isDone()` once per frame for every routine that awaits it (`co_await op`), on the main thread.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    /// Progress in 0..1, for load bars; operations without a notion of progress report 0 until done.
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

}  // namespace talon
