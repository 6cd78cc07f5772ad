/*
 * Turns static calls into work on the current PhysicsSystem and its world. Ray casts come back
 * from the world as body ids, which colliderOf maps to colliders before a RaycastHit is filled.
 * The ignore calls go the other way, from colliders to bodies through bodyFor.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <cstdint>

namespace talon {
namespace {

// The conversion keeps the bit pattern, so AllLayers (-1) becomes 0xFFFFFFFF and the default mask
// ~4 (-5) becomes 0xFFFFFFFB.
std::uint32_t maskBits(int layerMask) { return static_cast<std::uint32_t>(layerMask); }

RaycastHit hitOf(Collider& collider, const RayHit& hit) { return {&collider, hit.point, hit.normal, hit.distance}; }

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsSystem& system = PhysicsSystem::current();
    const auto found = system.world().raycast(origin, direction, maxDistance, maskBits(layerMask));
    if (!found) return false;
    Collider* collider = system.colliderOf(found->body);
    // Leaving before the assignment keeps the caller's hit unchanged, as it also is when the ray
    // finds nothing.
    if (!collider) return false;
    hit = hitOf(*collider, *found);
    return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit) {
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::RaycastClosest(Vec3 origin, Vec3 direction, const std::function<bool(const Collider&)>& accept,
                             RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsSystem& system = PhysicsSystem::current();
    const auto found = system.world().raycastClosest(origin, direction, maxDistance, [&](BodyId body) {
        const Collider* collider = system.colliderOf(body);
        // A body without a collider is refused before accept is called. The dereference of
        // colliderOf after the cast depends on this test, since an accepted body is known to have
        // a collider.
        return collider && accept(*collider);
    }, maskBits(layerMask));
    if (!found) return false;
    hit = hitOf(*system.colliderOf(found->body), *found);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    PhysicsSystem& system = PhysicsSystem::current();
    std::vector<RaycastHit> out;
    for (const RayHit& found : system.world().raycastAll(origin, direction, maxDistance, maskBits(layerMask)))
        if (Collider* collider = system.colliderOf(found.body)) out.push_back(hitOf(*collider, found));
    return out;
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsSystem& system = PhysicsSystem::current();
    // bodyFor makes a body for a collider that has none, so a pair can be ignored before either
    // collider has entered the world.
    const BodyId first = system.bodyFor(a);
    const BodyId second = system.bodyFor(b);
    system.world().ignorePair(first, second, ignore);
}

bool Physics::GetIgnoreCollision(Collider& a, Collider& b) {
    PhysicsSystem& system = PhysicsSystem::current();
    // Asking can also create bodies, because bodyFor runs for both colliders here as well; it
    // throws if one is bound to another system.
    const BodyId first = system.bodyFor(a);
    const BodyId second = system.bodyFor(b);
    return system.world().isPairIgnored(first, second);
}

bool Physics::queriesHitTriggers() { return PhysicsSystem::current().world().settings().queriesHitTriggers; }

void Physics::setQueriesHitTriggers(bool hit) { PhysicsSystem::current().world().setQueriesHitTriggers(hit); }

Vec3 Physics::gravity() { return PhysicsSystem::current().world().settings().gravity; }

void Physics::SyncTransforms() { PhysicsSystem::current().syncTransforms(); }

}  // namespace talon
