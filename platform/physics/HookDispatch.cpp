/*
 * Turns the events of a finished step into hook calls, in two passes. The first resolves the body
 * handles of all events to colliders and notes them as Refs, before a hook can change anything;
 * the second delivers each note to both sides, reading the Refs again before each call. The notes,
 * the target list and the ignored-pair count are members reused by each dispatch, so one must end
 * before the next begins.
 */
#include "platform/physics/HookDispatch.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"

namespace talon {

bool HookDispatch::stillMeet(const PhysicsSystem& system, const Collider* self, const Collider* other) const {
    if (!self || !other || !self->inWorld() || !other->inWorld()) return false;
    // The step's pairs were all heeded; only a hook's IgnoreCollision can have changed that.
    return system.world().ignoredPairChanges() == heededAt_ || !system.world().isPairIgnored(self->body(), other->body());
}

template <class Call>
void HookDispatch::deliver(PhysicsSystem& system, const Ref<Collider>& self, const Ref<Collider>& other, Hook hook, const char* where,
                           Call call) {
    Collider* collider = self.get();
    // An earlier hook in this dispatch may have destroyed the collider since it was noted.
    if (!collider) return;
    // Taken first: a hook may add or remove components of the object. Only the behaviours
    // whose type overrides the hook; none, and there is nothing to check.
    targets_.clear();
    for (Behaviour* behaviour : collider->object().behaviours())
        if (behaviour->hookMask() & HookMask(hook)) targets_.emplace_back(behaviour);
    if (targets_.empty()) return;
    for (const auto& target : targets_) {
        // A pair that no longer meets ends this side's calls, while a behaviour that is gone or
        // disabled is only skipped itself. The check is repeated for each target because the
        // previous one's hook may have changed the answer.
        if (!stillMeet(system, self.get(), other.get())) break;
        Behaviour* behaviour = target.get();
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        // other can be dereferenced here because stillMeet has just found it non-null.
        Engine::current().guarded(behaviour->handle(), where, [&] { call(*behaviour, *other.get()); });
    }
}

void HookDispatch::zones(PhysicsSystem& system, const std::vector<ZoneEvent>& events) {
    zoneNotes_.clear();
    // Must be read before the first hook runs. If the count is 7 here and a hook's change makes it
    // 8, stillMeet looks up each remaining pair of this dispatch.
    heededAt_ = system.world().ignoredPairChanges();
    for (const ZoneEvent& e : events) {
        Collider* trigger = system.colliderOf(e.trigger);
        Collider* other = trigger ? system.colliderOf(e.other) : nullptr;
        // An event is dropped for both sides when either body no longer has a collider.
        if (!other) continue;
        zoneNotes_.push_back({e.phase, trigger, other});
    }
    for (const ZoneNote& note : zoneNotes_) {
        switch (note.phase) {
            case ZonePhase::Enter:
                // The two deliveries check separately, so if the trigger's hook destroys or
                // disables the other collider, the second one calls nothing.
                deliver(system, note.trigger, note.other, Hook::ZoneEnter, "OnZoneEnter",
                        [](Behaviour& b, Collider& c) { b.OnZoneEnter(c); });
                deliver(system, note.other, note.trigger, Hook::ZoneEnter, "OnZoneEnter",
                        [](Behaviour& b, Collider& c) { b.OnZoneEnter(c); });
                break;
            case ZonePhase::Stay:
                deliver(system, note.trigger, note.other, Hook::ZoneStay, "OnZoneStay", [](Behaviour& b, Collider& c) { b.OnZoneStay(c); });
                deliver(system, note.other, note.trigger, Hook::ZoneStay, "OnZoneStay", [](Behaviour& b, Collider& c) { b.OnZoneStay(c); });
                break;
            case ZonePhase::Exit:
                deliver(system, note.trigger, note.other, Hook::ZoneExit, "OnZoneExit", [](Behaviour& b, Collider& c) { b.OnZoneExit(c); });
                deliver(system, note.other, note.trigger, Hook::ZoneExit, "OnZoneExit", [](Behaviour& b, Collider& c) { b.OnZoneExit(c); });
                break;
        }
    }
}

void HookDispatch::impacts(PhysicsSystem& system, const std::vector<ImpactEvent>& events) {
    impactNotes_.clear();
    heededAt_ = system.world().ignoredPairChanges();
    for (const ImpactEvent& e : events) {
        Collider* a = system.colliderOf(e.a);
        Collider* b = a ? system.colliderOf(e.b) : nullptr;
        // The note copies the event, so the second pass does not read the caller's list while
        // hooks run.
        if (b) impactNotes_.push_back({a, b, e});
    }
    for (const ImpactNote& note : impactNotes_) {
        const ImpactEvent& e = note.event;
        // Each side sees the other's velocity relative to itself and a normal pointing at itself.
        deliver(system, note.a, note.b, Hook::Impact, "OnImpact", [&](Behaviour& behaviour, Collider& other) {
            Collision collision{&other, -e.relativeVelocity, e.point, e.normal};
            behaviour.OnImpact(collision);
        });
        // The event holds a's velocity relative to b and a normal toward a, so b takes the
        // velocity as it is and flips the normal. With (0, -3, 0), b sees a coming at -3 along Y,
        // and a sees b at +3.
        deliver(system, note.b, note.a, Hook::Impact, "OnImpact", [&](Behaviour& behaviour, Collider& other) {
            Collision collision{&other, e.relativeVelocity, e.point, -e.normal};
            behaviour.OnImpact(collision);
        });
    }
}

}  // namespace talon
