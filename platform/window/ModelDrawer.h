#pragma once

#include "platform/render/Model.h"
#include "platform/window/ModelMotion.h"

#include <GL/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace talon {

class MeshRenderer;
class SceneObject;
class ViewFrustum;

/// Draws the MeshRenderers of shape "model": each model (`models/NAME.glb` of the content) is
/// read on first use, uploaded once and shared by every object that shows it. Objects are drawn
/// in the unit-cube convention of the built-in shapes: the model's space is scaled by its
/// object. Each frame, every part of every shown model goes into one instance list per part, and
/// each list is one instanced draw call, so the cost follows the parts in view, not the objects.
///
/// Each pass takes only the models that can show in it: the picture those whose bounding sphere
/// meets the camera's view volume, the shadow those that meet the sun's shadow box (so one
/// beside the picture still shades the ground in it).
///
/// Skins: an object with an active MeshEffect applied to a mesh shows no model of its own; the
/// models at and under that mesh are drawn in the material variant named after the effect's
/// object ("GoldenEagle").
///
/// A model that is missing or does not read is one log line (`Model "NAME" ...: drawn as a
/// placeholder`) and the placeholder shape; `add` then returns false. Needs a current OpenGL
/// 3.3 core context for its whole life.
class ModelDrawer {
public:
    /// What a draw is for: the camera's picture or the sun's shadow map.
    enum class Pass { Picture, Shadow };
    static constexpr std::size_t kPasses = 2;

    /// Instance layout shared with the built-in shapes' batches (attributes 2..6).
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };

    explicit ModelDrawer(std::filesystem::path folder);
    ~ModelDrawer();
    ModelDrawer(const ModelDrawer&) = delete;
    ModelDrawer& operator=(const ModelDrawer&) = delete;

    /// Where models are read from; models already read stay.
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

    /// Starts a frame at game time `time`.
    void beginFrame(double time);
    /// Notes a shown renderer of shape "model". False when its model cannot be drawn (the caller
    /// draws the placeholder).
    bool add(const SceneObject& object, const MeshRenderer& renderer);
    /// Poses everything added this frame, sorts it into the passes it can show in (`picture`, the
    /// camera's view volume, and `shadow`, the sun's shadow box) and uploads the instances.
    void prepare(const ViewFrustum& picture, const ViewFrustum& shadow);
    /// Draws a pass of what `prepare` posed with the program in use (which reads the instance
    /// attributes 2..6 and the vertex colour, attribute 7). Returns the draw calls.
    int submit(Pass pass);
    /// Instances drawn in the last picture pass.
    std::size_t instancesDrawn() const { return drawn_; }

private:
    struct Loaded {
        ModelData data;
        float halfWidth = 0.5f;
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
        /// Instances of each part this frame: [pass][parts slot][part].
        std::array<std::vector<std::vector<std::vector<Instance>>>, kPasses> instances;
    };
    struct Shown {
        const SceneObject* object;
        const MeshRenderer* renderer;
        const std::string* name;
        Loaded* model;
    };

    Loaded* find(const std::string& name);
    void upload(Loaded& model);

    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<Loaded>, std::less<>> models_;
    std::vector<Shown> shown_;
    /// The skins applied this frame: the mesh and the variant's name.
    std::vector<std::pair<const SceneObject*, const std::string*>> skins_;
    std::vector<Instance> staging_;
    std::array<std::size_t, kPasses> passStart_{};
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    ModelMotion motion_;
    std::size_t drawn_ = 0;
};

}  // namespace talon
