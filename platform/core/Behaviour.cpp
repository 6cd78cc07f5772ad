/*
 * Forwards routine and timer calls to the current engine's scheduler, passing this behaviour's
 * handle as the owner so that the stop-all and cancel-all calls can find what it started.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"

namespace talon {

Behaviour::~Behaviour() {
    // Slots start at -1; one at 0 or above here means a hook list still holds this behaviour.
    TALON_ASSERT(hookSlot_[0] < 0 && hookSlot_[1] < 0 && hookSlot_[2] < 0, "a behaviour left the hook lists before it was destroyed");
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    auto& scheduler = Engine::current().routines();
    return RoutineHandle(scheduler, scheduler.start(std::move(routine), handle()));
}
void Behaviour::StopRoutine(RoutineHandle routine) { routine.stop(); }
void Behaviour::StopAllRoutines() { Engine::current().routines().stopOwnedBy(handle()); }

TimerId Behaviour::StartTimer(float firstDelay, float period, std::function<void()> action) {
    return Engine::current().routines().startTimer(handle(), firstDelay, period, std::move(action));
}
void Behaviour::CancelTimer(TimerId id) { Engine::current().routines().cancelTimer(id); }
void Behaviour::CancelTimers() { Engine::current().routines().cancelTimersOwnedBy(handle()); }

}  // namespace talon
