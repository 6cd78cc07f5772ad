#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

namespace talon {

RoutineId Behaviour::StartRoutine(Routine routine) { return Engine::current().routines().start(std::move(routine), handle()); }
void Behaviour::StopRoutine(RoutineId id) { Engine::current().routines().stop(id); }
void Behaviour::StopAllRoutines() { Engine::current().routines().stopOwnedBy(handle()); }

TimerId Behaviour::StartTimer(float firstDelay, float period, std::function<void()> action) {
    return Engine::current().routines().startTimer(handle(), firstDelay, period, std::move(action));
}
void Behaviour::CancelTimer(TimerId id) { Engine::current().routines().cancelTimer(id); }
void Behaviour::CancelTimers() { Engine::current().routines().cancelTimersOwnedBy(handle()); }

}  // namespace talon
