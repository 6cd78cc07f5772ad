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
class ModelDrawer;
class SceneObject;

/// Draws the 3D view of the camera the screen shows (Camera::showing): every shown MeshRenderer of the
/// loaded scenes as its shape with its object's transform and colour, lit by one directional
/// light and faded into the horizon by distance fog, a sky gradient where nothing covers it, and a blob shadow on the ground under the
/// bird ("Player") and the creatures ("Respawn"). Shapes are drawn instanced, one draw call per
/// shape and pass (opaque, then see-through), so the cost does not grow with draw calls.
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

    /// Shapes drawn in the last frame, shadows not counted.
    std::size_t instancesDrawn() const { return drawn_; }
    /// Draw calls of the last frame, sky and shadows included.
    int drawCalls() const { return drawCalls_; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct Shadow {
        glm::vec4 centreRadius;  ///< xyz: ground point (metres), w: radius (metres)
        glm::vec4 normalStrength;  ///< xyz: ground normal, w: darkness 0..1
    };
    struct ShapeBatch {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        std::vector<Instance> opaque;
        std::vector<Instance> seeThrough;
    };

    void collect(const Engine& engine);
    void collectShadow(const SceneObject& object);
    void drawSky(const glm::mat4& inverseViewProjection, const glm::vec3& eye);
    void drawBatch(ShapeBatch& batch, const std::vector<Instance>& instances);
    void drawShadows();

    std::unique_ptr<GlProgram> shapes_;
    std::unique_ptr<GlProgram> sky_;
    std::unique_ptr<GlProgram> shadow_;
    std::unique_ptr<ModelDrawer> models_;
    std::array<ShapeBatch, 5> batches_;
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    GLuint emptyVao_ = 0;
    GLuint shadowVao_ = 0;
    GLuint shadowBuffer_ = 0;
    GLsizeiptr shadowCapacity_ = 0;
    std::vector<Shadow> shadows_;
    std::size_t drawn_ = 0;
    int drawCalls_ = 0;
};

}  // namespace talon
