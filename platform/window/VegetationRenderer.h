#pragma once

#include "platform/window/DecorationLayout.h"

#include <GL/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace talon {

class GlProgram;
class ShadowMap;

/// Draws a DecorationLayout: each kind's model (content/models/NAME.glb) instanced, one draw
/// call per kind, only the decorations within the kind's drawing distance and not behind the
/// camera. Grass, flowers and trees sway in the wind; everything is lit and fogged like the
/// land, and bushes, stones and trees near the camera cast the sun's shadow. A kind whose model
/// is missing or broken is one log line and is left out. Needs a current OpenGL 3.3 core
/// context; once its lists have grown, a frame allocates nothing.
class VegetationRenderer {
public:
    VegetationRenderer(const std::filesystem::path& modelFolder, const DecorationLayout& layout);
    ~VegetationRenderer();
    VegetationRenderer(const VegetationRenderer&) = delete;
    VegetationRenderer& operator=(const VegetationRenderer&) = delete;

    /// Chooses this frame's decorations around the camera.
    void select(const glm::vec3& eye, const glm::vec3& forward);
    /// Draws the chosen casters within `reach` metres of `focus` with the shadow map's caster
    /// program in use (between ShadowMap::beginCasters and endCasters). Returns the draw calls.
    int castShadows(const glm::vec3& focus, float reach);
    /// Returns the draw calls.
    int draw(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows, float seconds);
    /// Decorations drawn in the last frame.
    std::size_t drawn() const { return drawn_; }

private:
    struct Mesh {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    struct Kind {
        Mesh mesh;
        Mesh far;  ///< fewer triangles past `farFrom`, when the kind has a far model
        float farFrom = 0;
        float distance = 0;  ///< metres it is drawn to
        float sway = 0;  ///< metres the top moves in the wind
        bool casts = false;
        std::vector<glm::mat4> placed;
        std::vector<glm::mat4> chosen;
        std::vector<glm::mat4> casting;
        std::vector<glm::mat4> visible;
        std::vector<glm::mat4> distant;
    };

    Mesh load(const std::filesystem::path& file) const;
    void upload(const std::vector<glm::mat4>& instances);
    void drawInstances(const Mesh& mesh, const std::vector<glm::mat4>& instances);

    std::unique_ptr<GlProgram> program_;
    std::array<Kind, kDecorationKinds> kinds_;
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    std::size_t drawn_ = 0;
};

}  // namespace talon
