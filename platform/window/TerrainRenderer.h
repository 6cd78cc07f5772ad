#pragma once

#include "platform/window/TerrainShape.h"

#include <GL/gl.h>
#include <glm/mat4x4.hpp>

#include <glm/vec3.hpp>

#include <cstddef>
#include <memory>
#include <vector>

namespace talon {

class GlProgram;
class ShadowMap;

/// Draws the land of a TerrainShape: a mesh fine near the play area and coarser towards the
/// horizon, cut into tiles of about 100 m; only the tiles in the view volume are drawn, and
/// those out of reach of the sun's shadow square and of the grain (60 m) with a lighter program. Its vertices are coloured by slope, height and noise (grass in two greens, rock on
/// steep faces, snow on high peaks); noise in the fragment shader adds grain and patches of
/// dirt to the grass. Lit by the sun with its shadows and fogged like everything else. Needs a
/// current OpenGL 3.3 core context.
class TerrainRenderer {
public:
    explicit TerrainRenderer(const TerrainShape& shape);
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    /// Draws into the bound framebuffer with depth test on; returns the draw calls (two at most).
    int draw(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows);

    const TerrainShape& shape() const { return shape_; }

    /// Metres from the eye within which the ground shows its fine grain.
    static constexpr float kGrainReach = 60;

private:
    struct Tile {
        GLsizei first;  ///< its first index
        GLsizei count;
        glm::vec3 low, high;  ///< its bounding box
    };
    /// One frame's tiles for one program, as glMultiDrawElements takes them.
    struct TileDraws {
        std::vector<GLsizei> counts;
        std::vector<const void*> offsets;
        bool empty() const;
        void clear();
        void reserve(std::size_t n);
        void add(const Tile& tile);
    };

    static bool mayBeShaded(const Tile& tile, const glm::mat4& lightViewProjection);

    TerrainShape shape_;
    std::unique_ptr<GlProgram> program_;
    std::unique_ptr<GlProgram> farProgram_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<Tile> tiles_;
    TileDraws near_;
    TileDraws far_;
};

}  // namespace talon
