#pragma once

#include "platform/render/MeshShape.h"

#include <GL/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace talon {

class Camera;
class Engine;
class GlProgram;
class LandscapeRenderer;
class ModelDrawer;
class ParticleRenderer;
class ShadowMap;
class SkyRenderer;

/// Draws the 3D view of the camera the screen shows (Camera::showing): the level's Landscape
/// (LandscapeRenderer), every other shown MeshRenderer of the loaded scenes as its shape with its
/// object's transform and colour, the sky (SkyRenderer) where nothing covers it, all lit by the
/// sun with its shadows (ShadowMap) and the sky's ambient light and fog (sky::kLightGlsl), and
/// the effects' particles (ParticleRenderer) over them. Shapes
/// are drawn instanced, one draw call per shape and pass (shadow, opaque, see-through), so the
/// cost does not grow with draw calls.
///
/// A renderer of shape "model" draws its model (ModelDrawer), posed as the game moves it; a model
/// that is missing or broken draws a placeholder and is logged once.
/// Needs a current OpenGL 3.3 core context for its whole life. Once its buffers have grown to
/// the scene, a frame allocates nothing.
class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    /// Draws into the current viewport, whose width over height is `aspect`, over a depth
    /// buffer cleared to the far plane. Without a live camera it draws nothing.
    void draw(const Engine& engine, float aspect);

    /// Where models are read from (the content's models/ folder).
    void setModelFolder(const std::filesystem::path& folder);

    /// Shapes drawn in the last frame, shadow casters not counted.
    std::size_t instancesDrawn() const { return drawn_; }
    /// Draw calls of the last frame, terrain, sky, water and shadow casters included.
    int drawCalls() const { return drawCalls_; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct ShapeBatch {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        std::vector<Instance> opaque;
        std::vector<Instance> seeThrough;
    };

    void collect(const Engine& engine, double now);
    void uploadInstances(const std::vector<Instance>& instances);
    void drawBatch(ShapeBatch& batch, const std::vector<Instance>& instances);
    void drawShadowCasters(const glm::vec3& focus);

    std::unique_ptr<GlProgram> shapes_;
    std::unique_ptr<SkyRenderer> sky_;
    std::unique_ptr<ShadowMap> shadows_;
    std::unique_ptr<LandscapeRenderer> landscape_;
    std::unique_ptr<ParticleRenderer> particles_;
    std::unique_ptr<ModelDrawer> models_;
    std::array<ShapeBatch, 5> batches_;
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    std::size_t drawn_ = 0;
    int drawCalls_ = 0;
};

}  // namespace talon
