#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/services/analytics/DependencyStatus.h"

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace talon {

/// The pending result of the analytics client's dependency check. The client completes it
/// from whatever thread finishes the check; continuations run on that thread, inside
/// `complete`. A continuation added after completion runs at once, on the thread adding it.
class DependencyCheck : public AsyncOperation {
public:
    using Continuation = std::function<void(DependencyStatus)>;

    bool isDone() const override;
    /// The outcome; nothing while the check is pending.
    std::optional<DependencyStatus> status() const;

    /// Runs `continuation` with the outcome once it is known.
    void continueWith(Continuation continuation);
    /// Sets the outcome and runs the continuations; later calls change nothing.
    void complete(DependencyStatus status);

private:
    mutable std::mutex mutex_;
    std::optional<DependencyStatus> status_;
    std::vector<Continuation> continuations_;
};

}  // namespace talon
