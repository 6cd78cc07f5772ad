#pragma once

#include <glm/vec3.hpp>

namespace talon {

/// The primitive a body collides as.
enum class ShapeKind { Box, Sphere, Capsule };

/// Collision shape of a body, in the body's local frame and before the body's scale. Sizes are
/// metres and must be finite and >= 0; sizes below 1 mm are raised to 1 mm.
struct ShapeDef {
    ShapeKind kind = ShapeKind::Box;
    /// Box: half the size along each local axis (metres). Scaled by |scale| per axis.
    glm::vec3 halfExtents{0.5f};
    /// Sphere and capsule radius (metres). A sphere scales by the largest |scale| component, a
    /// capsule by the larger of |scale.x| and |scale.z|.
    float radius = 0.5f;
    /// Capsule total height along local Y, caps included (metres); scaled by |scale.y|. A height
    /// below twice the radius makes a sphere.
    float height = 2.0f;
    /// Offset of the shape from the body's origin, in the body's local frame (metres, scaled).
    glm::vec3 center{0.0f};
};

}  // namespace talon
