#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsEvents.h"

#include <vector>

namespace talon {

class Behaviour;
class Collider;
class PhysicsSystem;
class SceneObject;

/// Hands a step's zone and impact events to the behaviours of both objects of each pair, after
/// the step. Hooks may destroy or deactivate objects, or ignore pairs: every call first checks
/// that both colliders still exist and are in the world, that their pair is not ignored, and
/// that the behaviour is still alive, enabled and on an active object. Not reentrant: hooks
/// cannot run a physics step.
class HookDispatch {
public:
    /// Each event goes to the trigger's object (with the other collider), then to the other's
    /// object (with the trigger), in the world's order.
    void zones(PhysicsSystem& system, const std::vector<ZoneEvent>& events);
    /// Each impact goes to a's object, then to b's, each with a Collision naming the other.
    void impacts(PhysicsSystem& system, const std::vector<ImpactEvent>& events);

private:
    struct ZoneNote {
        ZonePhase phase;
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    struct ImpactNote {
        Ref<Collider> a;
        Ref<Collider> b;
        ImpactEvent event;
    };
    template <class Call>
    void deliver(PhysicsSystem& system, const Ref<Collider>& self, const Ref<Collider>& other, const char* where, Call call);

    std::vector<ZoneNote> zoneNotes_;
    std::vector<ImpactNote> impactNotes_;
    std::vector<Ref<Behaviour>> targets_;
};

}  // namespace talon
