#pragma once

#include "platform/window/TerrainShape.h"

#include <GL/gl.h>
#include <glm/mat4x4.hpp>

#include <memory>

namespace talon {

class GlProgram;
class ShadowMap;

/// Draws the land of a TerrainShape: one mesh, fine near the play area and coarser towards the
/// horizon. Its vertices are coloured by slope, height and noise (grass in two greens, rock on
/// steep faces, snow on high peaks); noise in the fragment shader adds grain and patches of
/// dirt to the grass. Lit by the sun with its shadows and fogged like everything else. Needs a
/// current OpenGL 3.3 core context.
class TerrainRenderer {
public:
    explicit TerrainRenderer(const TerrainShape& shape);
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    /// Draws into the bound framebuffer with depth test on; one draw call.
    void draw(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows);

    const TerrainShape& shape() const { return shape_; }

private:
    TerrainShape shape_;
    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace talon
