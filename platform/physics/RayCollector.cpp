#include "platform/physics/RayCollector.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace talon {

RayCollector::RayCollector(glm::dvec3 origin, glm::dvec3 direction, double length, Filter filter, bool closestOnly,
                           const Accept* accept)
    : origin_(origin), direction_(direction), length_(length), filter_(filter), closestOnly_(closestOnly),
      accept_(accept) {
    // What the broadphase's tree walk reads: the inverse direction, its signs and the length.
    for (int axis = 0; axis < 3; ++axis) {
        m_rayDirectionInverse[axis] =
            direction[axis] == 0.0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0 / direction[axis]);
        m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
    }
    m_lambda_max = btScalar(length);
}

bool RayCollector::passes(const btCollisionObject& object) const {
    const int layer = object.getUserIndex2();
    if (((filter_.layerMask >> layer) & 1u) == 0) return false;
    // The full mask, the default, leaves the ignore-raycast layer out; any other mask with its
    // bit set asks for it.
    if (layer == filter_.ignoreRaycastLayer && filter_.layerMask == ~0u) return false;
    return filter_.hitTriggers || object.hasContactResponse();
}

bool RayCollector::process(const btBroadphaseProxy* proxy) {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!passes(object)) return true;
    if (!closestOnly_) {
        if (auto at = RayIntersect::cast(object, origin_, direction_, length_))
            if (!accept_ || (*accept_)(object)) hits_.push_back({&object, *at});
        return true;
    }
    const double reach = closest_ ? closest_->at.distance : length_;
    const auto at = RayIntersect::cast(object, origin_, direction_, reach);
    if (!at) return true;
    // Equal distances go to the lower slot, whatever order the tree gives.
    if (closest_ && at->distance == reach && object.getUserIndex() > closest_->object->getUserIndex()) return true;
    if (accept_ && !(*accept_)(object)) return true;
    closest_ = Hit{&object, *at};
    return true;
}

}  // namespace talon
