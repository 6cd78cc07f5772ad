#pragma once

#include <GL/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace talon {

class GlProgram;

/// The sun's shadows: a depth picture of the casters seen from the sun, over a square of ground
/// around the point the camera looks at. Lit programs compare against it (sky::kLightGlsl);
/// points outside the square are in sunlight. The square moves in steps of one texel so that
/// shadow edges stand still while the camera moves.
///
/// Casters are drawn between `beginCasters` and `endCasters` with the caster program in use:
/// vertex attribute 0 the position and 2..5 the columns of the instance's model matrix, as the
/// world's instanced shapes lay them out. Needs a current OpenGL 3.3 core context.
class ShadowMap {
public:
    /// `texels` on a side, covering a square `reach` metres from its centre each way.
    explicit ShadowMap(int texels = 1024, float reach = 36);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Centres the square on `focus` (a point on or near the ground, metres).
    void aimAt(const glm::vec3& focus, const glm::vec3& toSun);
    /// Renders into the depth picture until `endCasters`, which restores the framebuffer and
    /// viewport that were bound.
    void beginCasters();
    void endCasters();
    /// Binds the depth picture to texture unit `unit` and sets `shadowMap` and
    /// `lightViewProjection` of `program`, which must be in use.
    void bindForReading(const GlProgram& program, int unit) const;

    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
    /// Metres from the square's centre to its edges.
    float reach() const { return reach_; }

private:
    std::unique_ptr<GlProgram> casters_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    int texels_;
    float reach_;
    glm::mat4 lightViewProjection_{1.0f};
    GLint savedFramebuffer_ = 0;
    GLint savedViewport_[4] = {};
};

}  // namespace talon
