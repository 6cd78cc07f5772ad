#pragma once

#include "platform/core/Routine.h"

namespace talon {

class RoutineScheduler;

/// A started routine, as `Behaviour::StartRoutine` returns it. Copyable; it does not own the
/// routine (the scheduler does) and must not outlive the engine that runs it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler& scheduler, RoutineId id) : scheduler_(&scheduler), id_(id) {}

    /// 0 for a routine that ended inside StartRoutine (or an empty handle).
    RoutineId id() const { return id_; }
    /// True once the routine has ended, was stopped, or never ran past its first step.
    bool done() const;
    /// Stops the routine and the children it awaits; nothing once it is done.
    void stop();

private:
    RoutineScheduler* scheduler_ = nullptr;
    RoutineId id_ = 0;
};

}  // namespace talon
