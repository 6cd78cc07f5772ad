#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace talon {

/// The six planes of a camera's view volume, to skip what cannot reach the picture before the
/// rasteriser transforms its triangles.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);
    /// Whether a sphere may show in the picture (false only when it lies wholly outside a plane).
    bool mayShow(const glm::vec3& centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace talon
