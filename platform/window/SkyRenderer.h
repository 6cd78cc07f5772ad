#pragma once

#include <GL/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace talon {

class GlProgram;

/// The sky behind everything: a gradient from the horizon to the zenith, the sun with its haze
/// (of the same colour as the fog looking that way), and a layer of clouds drifting with the
/// wind. Drawn after the opaque shapes at the far plane, so only uncovered pixels are shaded.
/// Needs a current OpenGL 3.3 core context.
class SkyRenderer {
public:
    SkyRenderer();
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    /// `seconds`: game time, which moves the clouds. One draw call.
    void draw(const glm::mat4& inverseViewProjection, const glm::vec3& eye, float seconds);

private:
    std::unique_ptr<GlProgram> program_;
    GLuint emptyVao_ = 0;
    GLuint noise_ = 0;
};

}  // namespace talon
