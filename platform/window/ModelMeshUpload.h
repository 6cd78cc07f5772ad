#pragma once

#include "platform/render/Model.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace talon {

/// The GL objects of one uploaded model mesh.
struct ModelMeshBuffers {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
};

/// Uploads model vertices (attributes 0 position, 1 normal, 7 colour) and their indices into a new
/// vertex array, left bound so the caller can add its instance attributes.
ModelMeshBuffers uploadModelMesh(const std::vector<ModelVertex>& vertices, const std::vector<std::uint32_t>& indices);

}  // namespace talon
