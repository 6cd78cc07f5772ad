#include "platform/physics/RayCollector.h"

namespace talon {

RayCollector::RayCollector(const btVector3& from, const btVector3& to, Filter filter, bool closestOnly)
    : from_(from), to_(to), filter_(filter), closestOnly_(closestOnly) {}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int layer = object->getUserIndex2();
    if (((filter_.layerMask >> layer) & 1u) == 0) return false;
    // The full mask, the default, leaves the ignore-raycast layer out; any other mask with its
    // bit set asks for it.
    if (layer == filter_.ignoreRaycastLayer && filter_.layerMask == ~0u) return false;
    return filter_.hitTriggers || object->hasContactResponse();
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    Hit hit;
    hit.object = result.m_collisionObject;
    hit.fraction = result.m_hitFraction;
    hit.point = from_.lerp(to_, result.m_hitFraction);
    hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    m_collisionObject = result.m_collisionObject;
    if (!closestOnly_) {
        hits_.push_back(hit);
        return m_closestHitFraction;
    }
    if (hits_.empty())
        hits_.push_back(hit);
    else if (hit.fraction < hits_.front().fraction)
        hits_.front() = hit;
    m_closestHitFraction = hits_.front().fraction;
    return m_closestHitFraction;
}

}  // namespace talon
