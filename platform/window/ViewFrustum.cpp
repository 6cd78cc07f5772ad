#include "platform/window/ViewFrustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <cstddef>

namespace talon {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
    // Each plane is the last row plus or minus one of the others (clip space's -w <= x, y, z <= w).
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const glm::vec4& row = rows[static_cast<glm::length_t>(axis)];
        planes_[2 * axis] = rows[3] + row;
        planes_[2 * axis + 1] = rows[3] - row;
    }
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
}

bool ViewFrustum::mayShow(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace talon
