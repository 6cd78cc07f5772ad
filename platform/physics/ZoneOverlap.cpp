#include "platform/physics/ZoneOverlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace talon {

namespace {

struct Placed {
    const btConvexShape* shape;
    btTransform transform;
};

// The margin-free twin of a box, or the shape itself.
const btConvexShape* exact(const btCollisionShape* shape) {
    if (void* twin = shape->getUserPointer()) return static_cast<const btConvexShape*>(twin);
    return static_cast<const btConvexShape*>(shape);
}

Placed placed(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        return {exact(compound->getChildShape(0)), object.getWorldTransform() * compound->getChildTransform(0)};
    }
    return {exact(shape), object.getWorldTransform()};
}

}  // namespace

bool zoneOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const Placed first = placed(a);
    const Placed second = placed(b);
    btGjkEpaSolver2::sResults result;
    // GJK measures the shapes' cores, without their margins: a sphere is a point, a capsule a
    // segment, a box's twin the whole box. Cores that meet, or are too close to measure, mean
    // the shapes overlap.
    if (!btGjkEpaSolver2::Distance(first.shape, first.transform, second.shape, second.transform,
                                   second.transform.getOrigin() - first.transform.getOrigin(), result))
        return true;
    return result.distance <= first.shape->getMargin() + second.shape->getMargin();
}

}  // namespace talon
