#pragma once

#include "platform/render/MeshShape.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace talon {

/// One corner of a shape: where it is and which way its surface faces, in the shape's own unit
/// space.
struct ShapeVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

/// The triangles of a built-in shape, as a MeshRenderer of unit size draws it: a box of 1 m on
/// each side, a sphere of 1 m across, a capsule 1 m across and 2 m tall along y, a plane of
/// 1 m x 1 m in x and z facing +y. `Model` is the placeholder drawn for a model that is not
/// there: a double pyramid 1 m tall, so that it reads as "something is missing" at a glance.
/// All centred on the origin; triangles wind counter-clockwise seen from outside.
struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint16_t> indices;

    static ShapeMesh build(MeshShape shape);
};

}  // namespace talon
