#include "platform/physics/HookDispatch.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"

namespace talon {
namespace {

bool stillMeet(const PhysicsSystem& system, const Collider* self, const Collider* other) {
    return self && other && self->inWorld() && other->inWorld() && !system.world().isPairIgnored(self->body(), other->body());
}

}  // namespace

template <class Call>
void HookDispatch::deliver(PhysicsSystem& system, const Ref<Collider>& self, const Ref<Collider>& other, const char* where, Call call) {
    if (!stillMeet(system, self.get(), other.get())) return;
    // Taken first: a hook may add or remove components of the object.
    targets_.clear();
    for (const auto& component : self->object().components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) targets_.emplace_back(behaviour);
    for (const auto& target : targets_) {
        if (!stillMeet(system, self.get(), other.get())) break;
        Behaviour* behaviour = target.get();
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        Engine::current().guarded(where, [&] { call(*behaviour, *other.get()); });
    }
}

void HookDispatch::zones(PhysicsSystem& system, const std::vector<ZoneEvent>& events) {
    zoneNotes_.clear();
    for (const ZoneEvent& e : events)
        if (Collider* trigger = system.colliderOf(e.trigger))
            if (Collider* other = system.colliderOf(e.other)) zoneNotes_.push_back({e.phase, trigger, other});
    for (const ZoneNote& note : zoneNotes_) {
        switch (note.phase) {
        case ZonePhase::Enter:
            deliver(system, note.trigger, note.other, "OnZoneEnter", [](Behaviour& b, Collider& c) { b.OnZoneEnter(c); });
            deliver(system, note.other, note.trigger, "OnZoneEnter", [](Behaviour& b, Collider& c) { b.OnZoneEnter(c); });
            break;
        case ZonePhase::Stay:
            deliver(system, note.trigger, note.other, "OnZoneStay", [](Behaviour& b, Collider& c) { b.OnZoneStay(c); });
            deliver(system, note.other, note.trigger, "OnZoneStay", [](Behaviour& b, Collider& c) { b.OnZoneStay(c); });
            break;
        case ZonePhase::Exit:
            deliver(system, note.trigger, note.other, "OnZoneExit", [](Behaviour& b, Collider& c) { b.OnZoneExit(c); });
            deliver(system, note.other, note.trigger, "OnZoneExit", [](Behaviour& b, Collider& c) { b.OnZoneExit(c); });
            break;
        }
    }
}

void HookDispatch::impacts(PhysicsSystem& system, const std::vector<ImpactEvent>& events) {
    impactNotes_.clear();
    for (const ImpactEvent& e : events)
        if (Collider* a = system.colliderOf(e.a))
            if (Collider* b = system.colliderOf(e.b)) impactNotes_.push_back({a, b, e});
    for (const ImpactNote& note : impactNotes_) {
        const ImpactEvent& e = note.event;
        // Each side sees the other's velocity relative to itself and a normal pointing at itself.
        deliver(system, note.a, note.b, "OnImpact", [&](Behaviour& behaviour, Collider& other) {
            Collision collision{&other, -e.relativeVelocity, e.point, e.normal};
            behaviour.OnImpact(collision);
        });
        deliver(system, note.b, note.a, "OnImpact", [&](Behaviour& behaviour, Collider& other) {
            Collision collision{&other, e.relativeVelocity, e.point, -e.normal};
            behaviour.OnImpact(collision);
        });
    }
}

}  // namespace talon
