#pragma once

#include "platform/core/Component.h"
#include "platform/core/Hooks.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

#include <functional>

namespace talon {

class Collider;
struct Collision;

/// A component with game logic. The engine calls its hooks in the frame order of the runtime:
///
/// - `OnCreate`: once, when its object is first active in the hierarchy (at scene load for
///   objects active then), whether or not the behaviour is enabled. Every field is bound and every
///   other object of the scene exists.
/// - `OnActivated` / `OnDeactivated`: each time the behaviour becomes active and enabled, or
///   stops being so (its object or an ancestor switched, or `enabled` changed, or destruction).
/// - `OnBegin`: once, before its first frame while active and enabled.
/// - `OnFrame`, `OnPhysicsStep` (each fixed step, `Time::deltaTime()` is the step), `OnLateFrame`.
/// - `OnZoneEnter/Stay/Exit`: another collider overlaps a trigger of this object (or this
///   object's collider overlaps another's trigger), during a physics step.
/// - `OnImpact`: a solid collision with this object begins.
/// A disabled behaviour gets no frame, physics or zone hooks.
class Behaviour : public Component {
public:
    ~Behaviour() override;
    virtual void OnCreate() {}
    virtual void OnBegin() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnZoneEnter(Collider&) {}
    virtual void OnZoneStay(Collider&) {}
    virtual void OnZoneExit(Collider&) {}
    virtual void OnImpact(Collision&) {}

    /// Starts a routine owned by this behaviour: its first steps run now, inside this call; it
    /// stops when this behaviour's object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine (and the children it awaits); from inside its own step, it ends when it
    /// next suspends.
    void StopRoutine(RoutineHandle routine);
    /// Stops every routine this behaviour started.
    void StopAllRoutines();

    /// Calls `action` after `firstDelay` seconds of scaled game time and then every `period`
    /// seconds (period 0: once). Owned like a routine, but it keeps running while the object is
    /// inactive, and ends with the behaviour's destruction or CancelTimers.
    TimerId StartTimer(float firstDelay, float period, std::function<void()> action);
    void CancelTimer(TimerId id);
    void CancelTimers();

    HookMask hookMask() const { return hookMask_; }
    bool begun() const { return begun_; }

private:
    friend class Engine;
    friend class SceneObject;
    HookMask hookMask_ = 0;
    bool created_ = false;
    bool begun_ = false;
    bool live_ = false;  ///< OnActivated ran and OnDeactivated not yet
    int hookSlot_[3] = {-1, -1, -1};
};

}  // namespace talon
