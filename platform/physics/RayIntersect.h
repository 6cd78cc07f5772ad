#pragma once

#include <glm/vec3.hpp>
#include <optional>

class btCollisionObject;

namespace talon {

/// Exact ray tests against the shapes our bodies are made of (box, sphere, capsule, each
/// possibly offset in a one-child compound), in double precision in the shape's own frame.
/// Bullet's own ray test is an iterative convex cast in floats, which lands centimetres off on
/// a kilometre-sized ground box and misses outright on larger ones.
namespace RayIntersect {

/// Where a ray meets a shape's surface.
struct Hit {
    double distance = 0;  ///< Metres from the origin along the unit direction.
    glm::dvec3 point{0};  ///< World position of the hit.
    glm::dvec3 normal{0};  ///< Unit outward normal of the surface there.
};

/// The first point where the ray from `origin` along the unit `direction` enters the object's
/// shape within `maxDistance` metres. A ray that starts strictly inside the shape does not hit
/// it; one that starts on its surface and goes in hits at distance 0.
std::optional<Hit> cast(const btCollisionObject& object, glm::dvec3 origin, glm::dvec3 direction, double maxDistance);

}  // namespace RayIntersect

}  // namespace talon
