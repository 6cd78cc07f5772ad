/*
 * One-shot result guarded by a mutex: continuations wait in a list until the first completion,
 * which stores the status and runs them.
 */
#include "platform/services/analytics/DependencyCheck.h"

namespace talon {

bool DependencyCheck::isDone() const { return status().has_value(); }

std::optional<DependencyStatus> DependencyCheck::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void DependencyCheck::continueWith(Continuation continuation) {
    std::optional<DependencyStatus> known;
    {
        std::lock_guard lock(mutex_);
        if (!status_) {
            // Queued under the same lock as the status test; otherwise a completion in between
            // could empty the list first and this continuation would never run.
            continuations_.push_back(std::move(continuation));
            return;
        }
        known = status_;
    }
    continuation(*known);
}

void DependencyCheck::complete(DependencyStatus status) {
    std::vector<Continuation> toRun;
    {
        std::lock_guard lock(mutex_);
        if (status_) return;
        status_ = status;
        toRun.swap(continuations_);
    }
    // Outside the lock: a continuation may read the status or add another continuation.
    for (auto& c : toRun) c(status);
}

}  // namespace talon
