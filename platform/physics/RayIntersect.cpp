/*
 * Casts a world-space ray against a collision object's shape and returns the nearest entry point.
 * The object's transform becomes a Frame in doubles; compounds are walked child by child with
 * their frames composed, and at a leaf the ray is carried into the shape's own frame, where the
 * box, sphere and capsule solvers work around the origin. Frames only turn and shift, so a
 * distance found locally also holds along the world ray. No state is kept between calls.
 */
#include "platform/physics/RayIntersect.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace talon::RayIntersect {
namespace {

// A shape's pose in the world, in doubles: world = rotation * local + position.
struct Frame {
    glm::dmat3 rotation{1};
    glm::dvec3 position{0};
};

Frame frameOf(const btTransform& t) {
    Frame f;
    const btMatrix3x3& b = t.getBasis();
    // Bullet indexes its basis by row first, glm by column first, so the indices swap; copying
    // them straight would give the inverse rotation.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) f.rotation[col][row] = b[row][col];
    f.position = {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()};
    return f;
}

// Applies `inner` first, then `outer`. With outer at (10, 0, 0) turned 90 degrees about Y, an
// inner offset of (1, 0, 0) lands at (10, 0, -1).
Frame compose(const Frame& outer, const Frame& inner) {
    return {outer.rotation * inner.rotation, outer.rotation * inner.position + outer.position};
}

// Local-frame hit: distance and outward normal; the caller maps it back to the world.
struct LocalHit {
    double distance;
    glm::dvec3 normal;
};

// Slab test: the ray is inside the box between the last entry into an axis's slab and the first
// exit from one. From (0, 0, -5) along +Z with half sizes of 1, only Z gives times, 4 and 6, so
// the hit is at 4 with normal (0, 0, -1).
std::optional<LocalHit> box(glm::dvec3 o, glm::dvec3 d, glm::dvec3 half, double maxDistance) {
    double near = -std::numeric_limits<double>::infinity();
    double far = std::numeric_limits<double>::infinity();
    int entering = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, so it must start between them;
        // skipping the axis also avoids dividing by zero.
        if (d[axis] == 0.0) {
            if (o[axis] < -half[axis] || o[axis] > half[axis]) return std::nullopt;
            continue;
        }
        double t1 = (-half[axis] - o[axis]) / d[axis];
        double t2 = (half[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        // The strict comparison lets the lower axis supply the normal when the ray enters two
        // slabs at once, on an edge or corner.
        if (t1 > near) {
            near = t1;
            entering = axis;
        }
        far = std::min(far, t2);
    }
    // No entering face: the ray runs inside the slabs of every axis, so it starts inside.
    if (entering < 0 || near > far || near < 0.0 || near > maxDistance) return std::nullopt;
    glm::dvec3 normal(0);
    normal[entering] = d[entering] > 0 ? -1.0 : 1.0;
    return LocalHit{near, normal};
}

// Entry distance into a sphere at `center`, or nothing when missed or starting inside.
std::optional<double> sphereEntry(glm::dvec3 o, glm::dvec3 d, glm::dvec3 center, double radius) {
    // Solves t² + 2bt + c = 0, which holds only for a unit `d`. From 5 away, aimed at the centre
    // of a sphere of radius 1: b = -5, c = 24, disc = 1, t = 4. On the surface c is 0, so going
    // inwards gives t = 0 and going outwards a negative t, a miss.
    const glm::dvec3 oc = o - center;
    const double b = glm::dot(oc, d);
    const double c = glm::dot(oc, oc) - radius * radius;
    if (c < 0.0) return std::nullopt;
    const double disc = b * b - c;
    if (disc < 0.0) return std::nullopt;
    const double t = -b - std::sqrt(disc);
    if (t < 0.0) return std::nullopt;
    return t;
}

std::optional<LocalHit> sphere(glm::dvec3 o, glm::dvec3 d, double radius, double maxDistance) {
    const auto t = sphereEntry(o, d, glm::dvec3(0), radius);
    if (!t || *t > maxDistance) return std::nullopt;
    return LocalHit{*t, glm::normalize(o + d * *t)};
}

// A capsule along local Y: a cylinder of `halfHeight` either side of the origin, capped by
// half spheres.
std::optional<LocalHit> capsule(glm::dvec3 o, glm::dvec3 d, double radius, double halfHeight, double maxDistance) {
    // The nearest point of the capsule's inner segment decides whether the ray starts inside. This
    // must come first, because the cylinder and cap tests below each see only part of the solid.
    const glm::dvec3 axisPoint(0, std::clamp(o.y, -halfHeight, halfHeight), 0);
    const glm::dvec3 fromAxis = o - axisPoint;
    if (glm::dot(fromAxis, fromAxis) < radius * radius) return std::nullopt;

    std::optional<LocalHit> best;
    auto offer = [&](double t, glm::dvec3 normal) {
        if (t >= 0.0 && t <= maxDistance && (!best || t < best->distance)) best = LocalHit{t, normal};
    };
    // Squared length of the direction across the axis. At zero the ray runs along Y and can enter
    // only through a cap.
    const double a = d.x * d.x + d.z * d.z;
    if (a > 0.0) {
        const double b = o.x * d.x + o.z * d.z;
        const double c = o.x * o.x + o.z * o.z - radius * radius;
        const double disc = b * b - a * c;
        if (disc >= 0.0) {
            // Only the nearer root is an entry. With radius 0.5, from (-3, 0, 0) along +X: a = 1,
            // b = -3, c = 8.75, disc = 0.25, t = 2.5.
            const double t = (-b - std::sqrt(disc)) / a;
            const glm::dvec3 p = o + d * t;
            if (p.y >= -halfHeight && p.y <= halfHeight) offer(t, glm::normalize(glm::dvec3(p.x, 0, p.z)));
        }
    }
    // Each cap counts on its own side of the cylinder; with no cylinder (height 0) the two
    // halves make one sphere.
    for (const double side : {1.0, -1.0}) {
        const glm::dvec3 center(0, side * halfHeight, 0);
        const auto t = sphereEntry(o, d, center, radius);
        if (!t) continue;
        const glm::dvec3 p = o + d * *t;
        // A whole sphere is tested, so an entry on the half buried in the cylinder is dropped. For
        // the upper cap centred at y = 0.5, a point at y = 0.3 gives -0.2 and does not count.
        if (side * (p.y - center.y) >= 0.0) offer(*t, glm::normalize(p - center));
    }
    return best;
}

std::optional<LocalHit> primitive(const btCollisionShape& shape, glm::dvec3 o, glm::dvec3 d, double maxDistance) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        // Bullet keeps box extents reduced by the collision margin; the margin is added back to
        // get the full surface.
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        return box(o, d, {h.x(), h.y(), h.z()}, maxDistance);
    }
    case SPHERE_SHAPE_PROXYTYPE:
        return sphere(o, d, static_cast<const btSphereShape&>(shape).getRadius(), maxDistance);
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& c = static_cast<const btCapsuleShape&>(shape);
        return capsule(o, d, c.getRadius(), c.getHalfHeight(), maxDistance);
    }
    default:
        return std::nullopt;
    }
}

std::optional<Hit> castShape(const btCollisionShape& shape, const Frame& frame, glm::dvec3 origin, glm::dvec3 direction,
                             double maxDistance) {
    if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        std::optional<Hit> best;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const Frame child = compose(frame, frameOf(compound.getChildTransform(i)));
            // Each hit shortens the search for later children, so the nearest one remains: after a
            // hit at 8, a child at 5 replaces it and one at 6 is then out of reach.
            const double reach = best ? best->distance : maxDistance;
            if (auto hit = castShape(*compound.getChildShape(i), child, origin, direction, reach)) best = hit;
        }
        return best;
    }
    // Into the shape's frame: the transpose of a rotation is its inverse.
    const glm::dmat3 toLocal = glm::transpose(frame.rotation);
    const auto local = primitive(shape, toLocal * (origin - frame.position), toLocal * direction, maxDistance);
    if (!local) return std::nullopt;
    return Hit{local->distance, origin + direction * local->distance, glm::normalize(frame.rotation * local->normal)};
}

}  // namespace

std::optional<Hit> cast(const btCollisionObject& object, glm::dvec3 origin, glm::dvec3 direction, double maxDistance) {
    return castShape(*object.getCollisionShape(), frameOf(object.getWorldTransform()), origin, direction, maxDistance);
}

}  // namespace talon::RayIntersect
