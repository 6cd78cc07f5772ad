#pragma once

#include "platform/physics/RayIntersect.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class btCollisionObject;

namespace talon {

/// Walks the broadphase along one ray and tests each body whose bounds it crosses exactly
/// (RayIntersect), keeping the hits that pass its filter: the closest only, or all of them.
/// A body's layer is read from the collision object's second user index, its slot from the
/// first; triggers are the objects without contact response.
class RayCollector : public btBroadphaseRayCallback {
public:
    struct Filter {
        std::uint32_t layerMask = ~0u;
        int ignoreRaycastLayer = -1;
        bool hitTriggers = false;
    };

    struct Hit {
        const btCollisionObject* object = nullptr;
        RayIntersect::Hit at;
    };

    /// Whether a body that the ray meets counts; asked only of a hit closer than the best one
    /// so far when collecting the closest.
    using Accept = std::function<bool(const btCollisionObject&)>;

    /// A ray from `origin` along the unit `direction`, `length` metres long (finite).
    RayCollector(glm::dvec3 origin, glm::dvec3 direction, double length, Filter filter, bool closestOnly,
                 const Accept* accept = nullptr);

    bool process(const btBroadphaseProxy* proxy) override;

    /// Every hit, in the order found (when collecting all).
    const std::vector<Hit>& hits() const { return hits_; }
    /// The closest hit (when collecting the closest only).
    const std::optional<Hit>& closest() const { return closest_; }

private:
    bool passes(const btCollisionObject& object) const;

    glm::dvec3 origin_;
    glm::dvec3 direction_;
    double length_;
    Filter filter_;
    bool closestOnly_;
    const Accept* accept_;
    std::vector<Hit> hits_;
    std::optional<Hit> closest_;
};

}  // namespace talon
