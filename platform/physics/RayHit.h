#pragma once

#include "platform/physics/BodyId.h"

#include <glm/vec3.hpp>

namespace talon {

/// Where a ray met a body.
struct RayHit {
    BodyId body;
    glm::vec3 point{0.0f};  ///< World point on the body's surface (metres).
    glm::vec3 normal{0.0f};  ///< Unit surface normal at the point, facing the ray's origin side.
    float distance = 0.0f;  ///< From the ray's origin to the point (metres).
};

}  // namespace talon
