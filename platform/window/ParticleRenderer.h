#pragma once

#include "platform/core/Ref.h"
#include "platform/window/ParticleMotion.h"

#include <GL/gl.h>
#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace talon {

class Engine;
class GlProgram;
class ParticleEffect;
class SceneObject;

/// Draws every shown ParticleEffect of the loaded scenes as camera-facing sprites: soft discs
/// for dust and blood, glowing flecks and stars for sparks and sparkles, thin lines for speed
/// lines, all fading out. An effect's age counts from the first frame it is drawn (game time,
/// so a pause holds it); hiding and showing it again starts it over. One draw call for all.
/// Needs a current OpenGL 3.3 core context; once its buffers have grown, a frame allocates
/// nothing.
class ParticleRenderer {
public:
    ParticleRenderer();
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    /// Notes a shown effect of this frame (called while the world walks its objects).
    void collect(const SceneObject& object, const ParticleEffect& effect, double now);
    /// Draws the particles collected since the last draw, blended over the depth buffer without
    /// writing it; returns the draw calls made (0 or 1).
    int draw(const glm::mat4& viewProjection, const glm::mat4& view);
    std::size_t particlesDrawn() const { return drawn_; }

private:
    struct Shown {
        Ref<const SceneObject> object;
        double since = 0;
        std::uint64_t frame = 0;
    };

    std::unique_ptr<GlProgram> program_;
    std::vector<Shown> shown_;
    std::vector<Particle> particles_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLsizeiptr capacity_ = 0;
    std::uint64_t frame_ = 1;
    std::size_t drawn_ = 0;
};

}  // namespace talon
