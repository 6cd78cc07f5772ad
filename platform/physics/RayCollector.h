#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <cstdint>
#include <vector>

namespace talon {

/// Gathers the hits of one ray cast that pass its filter: the closest only, or all of them.
/// A body's layer is read from the collision object's second user index; triggers are the
/// objects without contact response.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    struct Filter {
        std::uint32_t layerMask = ~0u;
        int ignoreRaycastLayer = -1;
        bool hitTriggers = false;
    };

    struct Hit {
        const btCollisionObject* object = nullptr;
        btScalar fraction = 1;  ///< Along the cast segment, 0 at its start.
        btVector3 point;
        btVector3 normal;
    };

    RayCollector(const btVector3& from, const btVector3& to, Filter filter, bool closestOnly);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    /// The hits in the order Bullet found them; one at most when closest only.
    const std::vector<Hit>& hits() const { return hits_; }

private:
    btVector3 from_;
    btVector3 to_;
    Filter filter_;
    bool closestOnly_;
    std::vector<Hit> hits_;
};

}  // namespace talon
