/*
 * Measures signed turns on the ground plane.
 */
#include "bot/Heading.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace talon {

float headingError(Vec3 forward, Vec3 to) {
    const Vec3 d = flat(to);
    if (glm::length(d) < 1e-3f) return 0;
    const Vec3 n = glm::normalize(d);
    // With forward (0, 0, 1) and `to` (1, 0, 0), cross is 1 and dot 0, giving +90 degrees.
    const float cross = forward.z * n.x - forward.x * n.z;
    const float dot = forward.x * n.x + forward.z * n.z;
    return glm::degrees(std::atan2(cross, dot));
}

}  // namespace talon
