#pragma once

#include "tools/models/MeshBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace talon::models {

/// A surface of a model: its base colour multiplies the vertex colours (glTF's
/// pbrMetallicRoughness base colour; the renderer reads nothing else of it).
struct Material {
    std::string name;
    Colour baseColour{1, 1, 1, 1};
    float roughness = 0.9f;
};

/// One set of triangles of a mesh in one material. `variants` maps material variants (by index
/// into Document::variants) to the material drawn for them instead (KHR_materials_variants).
struct Primitive {
    MeshBuilder geometry;
    int material = 0;
    struct VariantMaterial {
        int variant;
        int material;
    };
    std::vector<VariantMaterial> variants;
};

struct Mesh {
    std::string name;
    std::vector<Primitive> primitives;
};

/// A part of the model: its rest pose relative to its parent, and the mesh it carries (-1: none).
struct Node {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    int mesh = -1;
};

/// Key frames of one property of one node, linearly interpolated.
struct Channel {
    enum class Path { Translation, Rotation, Scale };
    int node = 0;
    Path path = Path::Rotation;
    std::vector<float> times;
    /// xyz for translation and scale, xyzw (a quaternion) for rotation.
    std::vector<glm::vec4> values;
};

/// A named animation (glTF's animations): the game plays it by name.
struct Clip {
    std::string name;
    std::vector<Channel> channels;
};

/// Everything one .glb holds.
struct Document {
    std::vector<Node> nodes;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    /// Names of the material variants, for KHR_materials_variants; empty: none.
    std::vector<std::string> variants;
    std::vector<Clip> clips;

    /// Adds a node and returns its index.
    int node(std::string name, int parent, glm::vec3 translation, glm::quat rotation = glm::quat(1, 0, 0, 0));
    /// Adds a material and returns its index.
    int material(std::string name, Colour baseColour);
    /// Adds a mesh of one primitive in `material` to node `node`; returns the mesh index.
    int attach(int node, MeshBuilder geometry, int material);
    /// Adds a primitive to the mesh of `node` (making the mesh when it has none); `variants`
    /// says which material each variant draws instead. Empty geometry adds nothing.
    void add(int node, MeshBuilder geometry, int material, std::vector<Primitive::VariantMaterial> mapping = {});
};

/// The document as a glTF 2.0 binary: the JSON chunk (keys in sorted order, so the same document
/// always gives the same bytes) and one binary chunk with every accessor's data, 4-byte aligned.
/// Positions, normals and COLOR_0 are float vectors; indices are 16-bit when they fit, else 32.
std::vector<std::uint8_t> writeGlb(const Document& document);

}  // namespace talon::models
