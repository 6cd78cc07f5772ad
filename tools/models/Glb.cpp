/*
 * Turns a model document into the bytes of a binary glTF file. The methods of Document fill its
 * lists, whose entries refer to each other by index, so an entry must keep its place once added.
 * writeGlb walks nodes, meshes, materials and clips, while vertex, index and key frame data
 * gathers in one Blob that hands back accessor indices for the JSON. The accessors, views and
 * buffer length go into the JSON after the last clip, because until then the blob still grows.
 */
#include "tools/models/Glb.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>

namespace talon::models {
namespace {

using nlohmann::json;

// glTF reuses OpenGL's enum values for component types and buffer targets, so these go into the
// JSON as they are.
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// The binary chunk being filled, and the buffer views and accessors that describe it.
class Blob {
public:
    json views = json::array();
    json accessors = json::array();
    std::vector<std::uint8_t> bytes;

    // Appends raw bytes as a new buffer view and returns its index. Zero padding first brings the
    // start to a multiple of four: after three 16-bit indices (6 bytes) the next view starts at 8.
    // A target of 0 writes no target, as for key frame data.
    int add(const void* data, std::size_t size, int target) {
        while (bytes.size() % 4 != 0) bytes.push_back(0);
        json view = {{"buffer", 0}, {"byteOffset", bytes.size()}, {"byteLength", size}};
        if (target != 0) view["target"] = target;
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
        views.push_back(view);
        return static_cast<int>(views.size()) - 1;
    }

    // Stores tightly packed vectors and returns the accessor index. The count is in vectors, not
    // floats: 12 values of 3 components give 4. `bounds` adds the min and max per component that
    // glTF demands for positions and animation times.
    int floats(const std::vector<float>& values, int components, const char* type, int target, bool bounds) {
        const int view = add(values.data(), values.size() * sizeof(float), target);
        json a = {{"bufferView", view},
                  {"componentType", kFloat},
                  {"count", values.size() / static_cast<std::size_t>(components)},
                  {"type", type}};
        if (bounds) {
            json lo = json::array(), hi = json::array();
            for (int c = 0; c < components; ++c) {
                float mn = std::numeric_limits<float>::max(), mx = std::numeric_limits<float>::lowest();
                for (std::size_t i = static_cast<std::size_t>(c); i < values.size(); i += static_cast<std::size_t>(components)) {
                    mn = std::min(mn, values[i]);
                    mx = std::max(mx, values[i]);
                }
                lo.push_back(mn);
                hi.push_back(mx);
            }
            a["min"] = lo;
            a["max"] = hi;
        }
        accessors.push_back(a);
        return static_cast<int>(accessors.size()) - 1;
    }

    int indices(const std::vector<std::uint32_t>& values, std::uint32_t vertexCount) {
        int view = 0;
        int type = kUnsignedInt;
        // The highest index is vertexCount - 1, so 65535 vertices still fit, with 65534 on top.
        // That keeps 65535 unused, which glTF reserves as the primitive restart value; one vertex
        // more switches to 32 bits.
        if (vertexCount <= 0xFFFFu) {
            std::vector<std::uint16_t> narrow(values.begin(), values.end());
            view = add(narrow.data(), narrow.size() * sizeof(std::uint16_t), kElementArrayBuffer);
            type = kUnsignedShort;
        } else {
            view = add(values.data(), values.size() * sizeof(std::uint32_t), kElementArrayBuffer);
        }
        accessors.push_back({{"bufferView", view}, {"componentType", type}, {"count", values.size()}, {"type", "SCALAR"}});
        return static_cast<int>(accessors.size()) - 1;
    }
};

json vec(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }
json vec(glm::vec4 v) { return json::array({v.x, v.y, v.z, v.w}); }

// The primitive's corners with identical ones merged (the two triangles of a flat quad share
// two), in the order first met.
json primitive(Blob& blob, const Primitive& p) {
    std::vector<float> positions, normals, colours;
    std::vector<std::uint32_t> indices;
    // Keyed on the bit patterns of the ten floats, which as integers have a strict order even for
    // NaN. Only exact matches merge, so corners of faces with different normals or shades stay
    // separate and the flat shading survives.
    std::map<std::array<std::uint32_t, 10>, std::uint32_t> seen;
    for (const MeshBuilder::Vertex& v : p.geometry.vertices()) {
        const std::array<float, 10> f{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y,
                                      v.normal.z,   v.colour.r,   v.colour.g,   v.colour.b, v.colour.a};
        std::array<std::uint32_t, 10> key{};
        std::memcpy(key.data(), f.data(), sizeof f);
        // The offered value is the index a new vertex would get; for a known key emplace changes
        // nothing and it->second is the earlier index. Corners a, b, c, a, c, d give vertices 0 to
        // 3 and indices 0, 1, 2, 0, 2, 3.
        const auto [it, added] = seen.emplace(key, static_cast<std::uint32_t>(positions.size() / 3));
        if (added) {
            positions.insert(positions.end(), f.begin(), f.begin() + 3);
            normals.insert(normals.end(), f.begin() + 3, f.begin() + 6);
            colours.insert(colours.end(), f.begin() + 6, f.end());
        }
        indices.push_back(it->second);
    }
    const auto count = static_cast<std::uint32_t>(positions.size() / 3);
    json attributes = {{"POSITION", blob.floats(positions, 3, "VEC3", kArrayBuffer, true)},
                       {"NORMAL", blob.floats(normals, 3, "VEC3", kArrayBuffer, false)},
                       {"COLOR_0", blob.floats(colours, 4, "VEC4", kArrayBuffer, false)}};
    json out = {{"attributes", attributes}, {"indices", blob.indices(indices, count)}, {"material", p.material}, {"mode", 4}};
    if (!p.variants.empty()) {
        // One mapping per material, listing the variants that use it.
        std::map<int, json> byMaterial;
        // With variants 0 and 2 on material 5 and variant 1 on material 3, the sorted map gives
        // two mappings: material 3 for [1], then material 5 for [0, 2].
        for (const auto& v : p.variants) {
            auto& entry = byMaterial[v.material];
            if (entry.is_null()) entry = {{"material", v.material}, {"variants", json::array()}};
            entry["variants"].push_back(v.variant);
        }
        json mappings = json::array();
        for (auto& [material, entry] : byMaterial) mappings.push_back(entry);
        out["extensions"] = {{"KHR_materials_variants", {{"mappings", mappings}}}};
    }
    return out;
}

const char* pathName(Channel::Path path) {
    switch (path) {
        case Channel::Path::Translation: return "translation";
        case Channel::Path::Rotation: return "rotation";
        case Channel::Path::Scale: return "scale";
    }
    return "rotation";
}

// Shifting the numbers out byte by byte gives glTF's little-endian order on any host: 0x4E4F534A
// comes out as 4A 53 4F 4E, the letters JSON. The length written is that of `data` as passed, so
// the caller pads it first.
void appendChunk(std::vector<std::uint8_t>& out, std::uint32_t type, const std::vector<std::uint8_t>& data) {
    const auto put = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(static_cast<std::uint32_t>(data.size()));
    put(type);
    out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

int Document::node(std::string name, int parent, glm::vec3 translation, glm::quat rotation) {
    // A negative parent makes a root; any other must already be in the list, so with three nodes
    // present parent 3 throws. Links made here point backwards only and cannot form a cycle.
    if (parent >= static_cast<int>(nodes.size())) throw std::logic_error("node " + name + ": parent comes later");
    nodes.push_back({std::move(name), parent, translation, rotation, glm::vec3(1), -1});
    return static_cast<int>(nodes.size()) - 1;
}

int Document::material(std::string name, Colour baseColour) {
    materials.push_back({std::move(name), baseColour, 0.9f});
    return static_cast<int>(materials.size()) - 1;
}

// Points the node at a fresh mesh even if it had one, where add extends the mesh already there. A
// negative index throws from at() too, since the cast makes it huge.
int Document::attach(int node, MeshBuilder geometry, int material) {
    Mesh mesh;
    mesh.name = nodes.at(static_cast<std::size_t>(node)).name;
    mesh.primitives.push_back({std::move(geometry), material, {}});
    meshes.push_back(std::move(mesh));
    nodes[static_cast<std::size_t>(node)].mesh = static_cast<int>(meshes.size()) - 1;
    return static_cast<int>(meshes.size()) - 1;
}

void Document::add(int node, MeshBuilder geometry, int material, std::vector<Primitive::VariantMaterial> mapping) {
    // Leaving before the mesh is made keeps the node from getting a mesh without primitives, which
    // glTF does not allow.
    if (geometry.empty()) return;
    Node& n = nodes.at(static_cast<std::size_t>(node));
    if (n.mesh < 0) {
        meshes.push_back({n.name, {}});
        n.mesh = static_cast<int>(meshes.size()) - 1;
    }
    meshes[static_cast<std::size_t>(n.mesh)].primitives.push_back({std::move(geometry), material, std::move(mapping)});
}

std::vector<std::uint8_t> writeGlb(const Document& document) {
    Blob blob;
    json gltf;
    gltf["asset"] = {{"version", "2.0"}, {"generator", "talon tools/models"}};

    json nodes = json::array();
    // glTF lists children on the parent, while Node stores its parent, so the links are turned
    // round in a pass of their own before any node is written.
    std::vector<json> children(document.nodes.size(), json::array());
    json roots = json::array();
    for (std::size_t i = 0; i < document.nodes.size(); ++i) {
        const Node& n = document.nodes[i];
        if (n.parent < 0)
            roots.push_back(i);
        else
            children[static_cast<std::size_t>(n.parent)].push_back(i);
    }
    for (std::size_t i = 0; i < document.nodes.size(); ++i) {
        const Node& n = document.nodes[i];
        json node = {{"name", n.name}};
        if (n.translation != glm::vec3(0)) node["translation"] = vec(n.translation);
        // glm's constructor takes w first, so this compares with the identity, glTF's default; the
        // file wants x, y, z, w.
        if (n.rotation != glm::quat(1, 0, 0, 0)) node["rotation"] = json::array({n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w});
        if (n.scale != glm::vec3(1)) node["scale"] = vec(n.scale);
        if (n.mesh >= 0) node["mesh"] = n.mesh;
        if (!children[i].empty()) node["children"] = children[i];
        nodes.push_back(node);
    }
    gltf["nodes"] = nodes;
    gltf["scenes"] = json::array({{{"nodes", roots}}});
    gltf["scene"] = 0;

    json meshes = json::array();
    for (const Mesh& m : document.meshes) {
        json prims = json::array();
        for (const Primitive& p : m.primitives) prims.push_back(primitive(blob, p));
        meshes.push_back({{"name", m.name}, {"primitives", prims}});
    }
    if (!meshes.empty()) gltf["meshes"] = meshes;

    json materials = json::array();
    for (const Material& m : document.materials)
        materials.push_back({{"name", m.name},
                             {"pbrMetallicRoughness",
                              {{"baseColorFactor", vec(m.baseColour)}, {"metallicFactor", 0.0}, {"roughnessFactor", m.roughness}}}});
    if (!materials.empty()) gltf["materials"] = materials;

    json animations = json::array();
    for (const Clip& clip : document.clips) {
        json samplers = json::array(), channels = json::array();
        for (const Channel& c : clip.channels) {
            std::vector<float> values;
            const int components = c.path == Channel::Path::Rotation ? 4 : 3;
            for (const glm::vec4& v : c.values)
                for (int k = 0; k < components; ++k) values.push_back(v[k]);
            // A linear sampler pairs times and values one to one, so a channel must hold as many
            // values as times. For translation and scale the w of each value is dropped.
            const int input = blob.floats(c.times, 1, "SCALAR", 0, true);
            const int output = blob.floats(values, components, components == 4 ? "VEC4" : "VEC3", 0, false);
            samplers.push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
            channels.push_back({{"sampler", samplers.size() - 1}, {"target", {{"node", c.node}, {"path", pathName(c.path)}}}});
        }
        animations.push_back({{"name", clip.name}, {"samplers", samplers}, {"channels", channels}});
    }
    if (!animations.empty()) gltf["animations"] = animations;

    if (!document.variants.empty()) {
        json variants = json::array();
        for (const std::string& v : document.variants) variants.push_back({{"name", v}});
        gltf["extensions"] = {{"KHR_materials_variants", {{"variants", variants}}}};
        gltf["extensionsUsed"] = json::array({"KHR_materials_variants"});
    }

    gltf["accessors"] = blob.accessors;
    gltf["bufferViews"] = blob.views;
    while (blob.bytes.size() % 4 != 0) blob.bytes.push_back(0);
    gltf["buffers"] = json::array({{{"byteLength", blob.bytes.size()}}});

    const std::string text = gltf.dump();
    // Padded with spaces, which JSON parsers skip; zero bytes would not be valid JSON text.
    std::vector<std::uint8_t> jsonChunk(text.begin(), text.end());
    while (jsonChunk.size() % 4 != 0) jsonChunk.push_back(' ');

    std::vector<std::uint8_t> out;
    const auto put = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(0x46546C67u);  // "glTF"
    put(2);
    // The 12-byte header plus two 8-byte chunk headers and their data: 400 bytes of JSON and 1000
    // of binary give 1428. Both sizes must already include their padding.
    put(static_cast<std::uint32_t>(12 + 8 + jsonChunk.size() + 8 + blob.bytes.size()));
    appendChunk(out, 0x4E4F534Au, jsonChunk);  // "JSON"
    appendChunk(out, 0x004E4942u, blob.bytes);  // "BIN\0"
    return out;
}

}  // namespace talon::models
