#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

/// One corner of a model's triangles, in the model's own space (the unit cube a MeshRenderer
/// fits to its object), with its colour: the vertex colour times the material's base colour.
struct ModelVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour;
};

/// A part of the model: its rest pose relative to its parent (-1: the model's root).
struct ModelNode {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

/// The triangles one node carries in one material variant: a range of ModelData::indices.
/// `node` -1: already in the model's space (a model without clips is merged into one part).
struct ModelPart {
    int node = -1;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Key frames of one property of one node. Rotations are quaternions (x, y, z, w), the rest xyz.
struct ModelTrack {
    enum class Path { Translation, Rotation, Scale };
    int node = 0;
    Path path = Path::Rotation;
    bool step = false;  ///< hold each key until the next instead of interpolating
    std::vector<float> times;
    std::vector<glm::vec4> values;
};

/// A named animation of the model, `length` seconds long (its last key).
struct ModelClip {
    std::string name;
    float length = 0;
    std::vector<ModelTrack> tracks;
};

/// A model as the renderer draws it: every node, every triangle, each material variant's
/// colours, the clips. Nodes come parents first.
struct ModelData {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<ModelNode> nodes;
    /// Names of the material variants; parts[0] are drawn in the default materials and
    /// parts[1 + v] in variant v's.
    std::vector<std::string> variants;
    std::vector<std::vector<ModelPart>> parts;
    std::vector<ModelClip> clips;

    /// The clip of that name, or nullptr.
    const ModelClip* clip(std::string_view name) const;
    /// Index into `parts` of the named variant: 1 + its index, or 0 (the default materials) when
    /// the model has no variant of that name.
    std::size_t partsOf(std::string_view variant) const;
};

/// A pose of a model's nodes: the rest pose, with clips blended over it, and each node's
/// transform into the model's space. Reusable from frame to frame without allocating once sized.
class ModelPose {
public:
    /// Back to the rest pose of `model`.
    void reset(const ModelData& model);
    /// Blends `clip` at `time` seconds (clamped to its keys) over the pose so far: weight 1
    /// replaces what the clip animates, 0.5 goes half way.
    void blend(const ModelData& model, const ModelClip& clip, float time, float weight);
    /// Each node's transform into the model's space, after the blends.
    const std::vector<glm::mat4>& finish(const ModelData& model);

private:
    std::vector<glm::vec3> translation_;
    std::vector<glm::quat> rotation_;
    std::vector<glm::vec3> scale_;
    std::vector<glm::mat4> global_;
};

}  // namespace talon
