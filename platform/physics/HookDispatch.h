#pragma once

#include "platform/core/Hooks.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsEvents.h"

#include <cstdint>
#include <vector>

namespace talon {

class Behaviour;
class Collider;
class PhysicsSystem;
class SceneObject;

/// Hands a step's zone and impact events to the behaviours of both objects of each pair, after
/// the step. Only behaviours whose type overrides the event's hook are called, found from
/// each object's cached behaviour list and the hook masks, without a cast; a side with no such
/// behaviour costs no further checks. Hooks may destroy or deactivate objects, or ignore pairs: every call first
/// checks that both colliders still exist and are in the world, that their pair is not ignored
/// (looked up only when a hook has changed the ignored pairs during this dispatch), and that
/// the behaviour is still alive, enabled and on an active object. Not reentrant: hooks cannot
/// run a physics step.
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
    bool stillMeet(const PhysicsSystem& system, const Collider* self, const Collider* other) const;
    template <class Call>
    void deliver(PhysicsSystem& system, const Ref<Collider>& self, const Ref<Collider>& other, Hook hook,
                 const char* where, Call call);

    std::vector<ZoneNote> zoneNotes_;
    std::vector<ImpactNote> impactNotes_;
    std::vector<Ref<Behaviour>> targets_;
    std::uint64_t heededAt_ = 0;  ///< The world's ignored-pair count when the events were read.
};

}  // namespace talon
