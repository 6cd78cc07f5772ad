#pragma once

#include <GL/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace talon {

class GlProgram;
class ShadowMap;

/// Draws a plane renderer (1 m x 1 m facing up, scaled by its object) as open water: ripples
/// that move with time bend the surface's normal; the surface reflects the sky and the sun
/// (more so at grazing angles) over the water's own colour, lets the ground show through when
/// seen from above, and is fogged like the land. Drawn after the opaque shapes, blended.
/// Needs a current OpenGL 3.3 core context.
class WaterSurface {
public:
    WaterSurface();
    ~WaterSurface();
    WaterSurface(const WaterSurface&) = delete;
    WaterSurface& operator=(const WaterSurface&) = delete;

    /// Sets up the frame's uniforms; `seconds` is game time, which moves the ripples.
    void begin(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows, float seconds);
    /// One plane: its object's transform and colour (the deep water's tint). One draw call.
    void draw(const glm::mat4& model, const glm::vec3& color);

private:
    std::unique_ptr<GlProgram> program_;
    GLuint emptyVao_ = 0;
    GLuint noise_ = 0;
};

}  // namespace talon
