/*
 * Forwards to the scheduler by id; a handle without one counts as done.
 */
#include "platform/core/RoutineHandle.h"

#include "platform/core/RoutineScheduler.h"

namespace talon {

bool RoutineHandle::done() const { return !scheduler_ || !scheduler_->isRunning(id_); }

void RoutineHandle::stop() {
    if (scheduler_) scheduler_->stop(id_);
}

}  // namespace talon
