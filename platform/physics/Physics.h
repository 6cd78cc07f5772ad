#pragma once

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

#include <functional>
#include <limits>
#include <vector>

namespace talon {

class Collider;

/// A ray given as an origin and a direction, such as the render package's camera rays.
template <class R>
concept RayLike = requires(const R& ray) {
    Vec3(ray.origin);
    Vec3(ray.direction);
};

/// Static access to the running PhysicsSystem, as game code expects. Every call throws
/// std::logic_error when no physics system is running.
///
/// Ray casts: `direction` need not be unit length; `maxDistance` in metres (infinite by
/// default). Disabled colliders and colliders of inactive objects are never hit, nor colliders
/// whose object's layer is outside `layerMask`. Triggers are hit only when queriesHitTriggers
/// says so. A ray that starts inside a collider does not hit it. Poses are those of the last
/// physics step (and of colliders that entered the world since); SyncTransforms brings every
/// moved object in first.
class Physics {
public:
    /// Layer that the default mask leaves out.
    static constexpr int IgnoreRaycastLayer = 2;
    /// Mask bit of IgnoreRaycastLayer.
    static constexpr int IgnoreRaycastMask = 1 << IgnoreRaycastLayer;
    /// Every layer but IgnoreRaycastLayer: the default of ray casts.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastMask;
    /// Every layer bit. Like the default mask, it leaves out IgnoreRaycastLayer: a mask hits that
    /// layer only when it is not full and has its bit.
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// Whether a ray hits any collider.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
    /// The closest hit, into `hit`; `hit` is left as it was when nothing is hit.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    /// The same, with the distance and mask before the hit.
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit);
    template <RayLike R>
    static bool Raycast(const R& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers) {
        return Raycast(Vec3(ray.origin), Vec3(ray.direction), maxDistance, layerMask);
    }
    template <RayLike R>
    static bool Raycast(const R& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers) {
        return Raycast(Vec3(ray.origin), Vec3(ray.direction), hit, maxDistance, layerMask);
    }
    /// The closest hit whose collider `accept` takes, into `hit`; `hit` is left as it was when
    /// none is. `accept` is asked only about colliders nearer than the best one so far: the
    /// ground checks use it to look past their own colliders without gathering every hit.
    static bool RaycastClosest(Vec3 origin, Vec3 direction, const std::function<bool(const Collider&)>& accept,
                               RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
    /// Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
    template <RayLike R>
    static std::vector<RaycastHit> RaycastAll(const R& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers) {
        return RaycastAll(Vec3(ray.origin), Vec3(ray.direction), maxDistance, layerMask);
    }

    /// Stops (or, with ignore false, restarts) collisions and zone hooks between two colliders,
    /// at once: a zone pair ends without an exit, also for the rest of the step's hooks. Lasts
    /// until undone or until either collider is destroyed, across enabling and activation.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    /// Whether IgnoreCollision is in force for the two colliders.
    static bool GetIgnoreCollision(Collider& a, Collider& b);

    /// Whether ray casts hit triggers; starts from the setting "/physics/queries_hit_triggers".
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    /// Acceleration of gravity (metres per second squared).
    static Vec3 gravity();

    /// Pushes the poses of every object moved since the last physics step, for ray casts.
    static void SyncTransforms();
};

}  // namespace talon
