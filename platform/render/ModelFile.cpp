/*
 * Turns a glTF file, binary or JSON text, into the ModelData that is drawn. load brings the bytes
 * into memory and read does the rest: it parses them with tinygltf, puts the scene's nodes parents
 * first, reads each used mesh once, writes out a coloured copy for each node and material variant,
 * then reads the clips. A model without clips is finally merged into one part a variant. Accessor
 * data is reached through elements, which checks its bounds, and a file that breaks a rule ends in
 * a ModelError saying why. The `place` table from nodeTree links file node numbers to positions in
 * the result.
 */
#include "platform/render/ModelFile.h"

#include "platform/render/TinyGltf.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

namespace talon {
namespace {

// Each variant gets its own copy of the coloured vertices, so this caps a model at 1 + 16 = 17
// copies.
constexpr std::size_t kMostVariants = 16;
// 4,194,304 vertices, counted over all copies: a model with three variants fills four slots and so
// has room for 1,048,576 in each.
constexpr std::size_t kMostVertices = 4u << 20;

[[noreturn]] void fail(const std::string& why) { throw ModelError(why); }

std::string named(const char* what, std::size_t index) { return std::string(what) + " " + std::to_string(index); }

// A checked view of one accessor's elements: where each starts in its buffer and how it reads.
struct Elements {
    // Points into the parsed model's buffer and owns nothing, so an Elements is usable only while
    // that tinygltf::Model is alive and unchanged.
    const std::uint8_t* base = nullptr;
    std::size_t stride = 0;
    std::size_t count = 0;
    int components = 0;
    int componentType = 0;
    bool normalized = false;

    // Returns a double because it holds each of these types exactly, 32-bit indices included,
    // which a float would round. The values are copied out with memcpy since nothing here requires
    // the offsets to be aligned for their type. Neither `element` nor `c` is checked, so callers
    // stay below count and components.
    double component(std::size_t element, int c) const {
        const std::uint8_t* p = base + element * stride;
        switch (componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p + 4 * c, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[c] / 255.0 : p[c];
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const auto v = static_cast<std::int8_t>(p[c]);
                // The signed range has one more step below zero than above: -128 / 127 is about
                // -1.008, so it is clamped to -1.
                return normalized ? std::max(v / 127.0, -1.0) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p + 2 * c, 2);
                return normalized ? v / 65535.0 : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t v;
                std::memcpy(&v, p + 2 * c, 2);
                return normalized ? std::max(v / 32767.0, -1.0) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p + 4 * c, 4);
                return v;
            }
            default: return 0;
        }
    }
};

// The accessor's elements after checking that all of them lie inside its buffer view and the
// view inside its buffer; `types` lists the element types accepted (TINYGLTF_TYPE_*).
Elements elements(const tinygltf::Model& m, int index, std::initializer_list<int> types, const std::string& use) {
    // The checks build on each other: accessor, then buffer view, then buffer, each index tested
    // before it is used. `use` says what the data is for, so that the message leads back to the
    // mesh or animation.
    if (index < 0 || static_cast<std::size_t>(index) >= m.accessors.size())
        fail(use + " names accessor " + std::to_string(index) + ", which is not in the file");
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
    const std::string what = named("accessor", static_cast<std::size_t>(index));
    if (a.sparse.isSparse) fail(what + " is sparse, which is not read");
    if (std::find(types.begin(), types.end(), a.type) == types.end()) fail(what + " (" + use + ") has the wrong element type");
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    if (componentSize <= 0 || components <= 0) fail(what + " has an unknown component type");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m.bufferViews.size()) fail(what + " has no buffer view in the file");
    const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m.buffers.size())
        fail(what + ": its buffer view names no buffer of the file");
    const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(v.buffer)].data;
    // The first test keeps the subtraction in the second from wrapping below zero, and comparing
    // with what is left avoids a sum that could overflow.
    if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
        fail(named("buffer view", static_cast<std::size_t>(a.bufferView)) + " reaches past the end of its buffer (" +
             std::to_string(data.size()) + " bytes)");
    const std::size_t element = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
    // A byteStride of 0 means the elements are tightly packed, so the step is one element, such as
    // 12 bytes for three floats.
    const std::size_t stride = v.byteStride != 0 ? v.byteStride : element;
    if (stride < element) fail(what + ": its buffer view's stride is shorter than one element");
    // Besides keeping `a.count - 1` below from wrapping, this guarantees that a track has at least
    // one key, which readClips and ModelPose rely on when they take the first or last one.
    if (a.count == 0) fail(what + " has no elements");
    const std::string past = what + " reaches past the end of its buffer view (" + std::to_string(a.count) + " elements from byte " +
        std::to_string(a.byteOffset) + " of " + std::to_string(v.byteLength) + ")";
    if (a.byteOffset > v.byteLength) fail(past);
    const std::size_t room = v.byteLength - a.byteOffset;
    // The last element needs only its own bytes, not a whole stride. With 12-byte elements, a
    // stride of 16 and 44 bytes of room, (44 - 12) / 16 = 2, so a count of 3 fits exactly and 4 is
    // refused. Dividing avoids a product of count and stride that could overflow.
    if (element > room || (a.count - 1) > (room - element) / stride) fail(past);
    return {data.data() + v.byteOffset + a.byteOffset, stride, a.count, components, a.componentType, a.normalized};
}

// Copies an accessor out as vec4s, whatever its width. With `floatsOnly` integer data is refused;
// only colours are read without it, as they may be stored as normalized integers.
std::vector<glm::vec4> vectors(const tinygltf::Model& m, int index, std::initializer_list<int> types, const std::string& use,
                               bool floatsOnly) {
    const Elements e = elements(m, index, types, use);
    if (floatsOnly && e.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
        fail(named("accessor", static_cast<std::size_t>(index)) + " (" + use + ") is not of floats");
    // Components the accessor lacks keep these values, so a colour of three components comes out
    // opaque with alpha 1.
    std::vector<glm::vec4> out(e.count, glm::vec4(0, 0, 0, 1));
    for (std::size_t i = 0; i < e.count; ++i)
        for (int c = 0; c < e.components && c < 4; ++c) {
            const double v = e.component(i, c);
            // Stopping infinities and NaN here keeps them out of positions, normals, colours and
            // keys alike, where they would spread through the matrices.
            if (!std::isfinite(v))
                fail(named("accessor", static_cast<std::size_t>(index)) + " (" + use + ") holds a number that is not finite");
            out[i][c] = static_cast<float>(v);
        }
    return out;
}

// A primitive without a material, or a factor that does not have four numbers, gives white, which
// leaves the vertex colours as they are when multiplied.
glm::vec4 baseColour(const tinygltf::Model& m, int material, const std::string& use) {
    if (material < 0) return glm::vec4(1);
    if (static_cast<std::size_t>(material) >= m.materials.size())
        fail(use + " names material " + std::to_string(material) + ", which is not in the file");
    const auto& f = m.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorFactor;
    if (f.size() != 4) return glm::vec4(1);
    return {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3])};
}

// The position of a name in this list is the variant number that the primitives' mappings use, so
// an unnamed variant still takes its place, as "variant 2" for the third. A file without the
// extension gives an empty list, and the model then has only its default materials.
std::vector<std::string> variantNames(const tinygltf::Model& m) {
    std::vector<std::string> names;
    const auto it = m.extensions.find("KHR_materials_variants");
    if (it == m.extensions.end() || !it->second.Has("variants")) return names;
    const tinygltf::Value& list = it->second.Get("variants");
    if (!list.IsArray()) fail("KHR_materials_variants: \"variants\" is not a list");
    if (list.ArrayLen() > kMostVariants) fail("more than " + std::to_string(kMostVariants) + " material variants");
    for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
        const tinygltf::Value& v = list.Get(static_cast<int>(i));
        names.push_back(v.Has("name") && v.Get("name").IsString() ? v.Get("name").Get<std::string>() : "variant " + std::to_string(i));
    }
    return names;
}

// The material each variant draws a primitive in (its own material where no mapping says).
std::vector<int> variantMaterials(const tinygltf::Primitive& p, std::size_t variants, const std::string& use) {
    // Starts with the primitive's own material everywhere, then the mappings overwrite single
    // entries. With three variants, material 0 and a mapping of material 5 to variant 1 the result
    // is 0, 5, 0. If two mappings name the same variant, the later one wins. The material numbers
    // themselves are checked afterwards by baseColour.
    std::vector<int> out(variants, p.material);
    const auto it = p.extensions.find("KHR_materials_variants");
    if (it == p.extensions.end() || !it->second.Has("mappings")) return out;
    const tinygltf::Value& mappings = it->second.Get("mappings");
    if (!mappings.IsArray()) fail(use + ": KHR_materials_variants mappings are not a list");
    for (std::size_t i = 0; i < mappings.ArrayLen(); ++i) {
        const tinygltf::Value& mapping = mappings.Get(static_cast<int>(i));
        if (!mapping.Has("material") || !mapping.Get("material").IsNumber() || !mapping.Has("variants") ||
            !mapping.Get("variants").IsArray())
            fail(use + ": a variant mapping needs a material and a list of variants");
        const int material = mapping.Get("material").GetNumberAsInt();
        const tinygltf::Value& list = mapping.Get("variants");
        for (std::size_t k = 0; k < list.ArrayLen(); ++k) {
            const int v = list.Get(static_cast<int>(k)).GetNumberAsInt();
            if (v < 0 || static_cast<std::size_t>(v) >= variants)
                fail(use + ": a variant mapping names variant " + std::to_string(v) + ", which is not in the file");
            out[static_cast<std::size_t>(v)] = material;
        }
    }
    return out;
}

// One primitive's geometry as parallel arrays: positions, normals and colours have the same length
// when triangles returns it, and each index is below that length.
struct Triangles {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colours;
    std::vector<std::uint32_t> indices;
};

// Brings a primitive into one form whatever the file leaves out: missing colours become white,
// missing indices count up through the vertices, and missing normals are made from the faces.
// Later code can thus read the arrays without asking what was there.
Triangles triangles(const tinygltf::Model& m, const tinygltf::Primitive& p, const std::string& use) {
    // A mode of -1 is one that was not set, and glTF's default is triangles.
    if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) fail(use + " is not triangles (mode " + std::to_string(p.mode) + ")");
    const auto position = p.attributes.find("POSITION");
    if (position == p.attributes.end()) fail(use + " has no POSITION");
    Triangles t;
    for (const glm::vec4& v : vectors(m, position->second, {TINYGLTF_TYPE_VEC3}, use + " POSITION", true)) t.positions.emplace_back(v);
    const std::size_t n = t.positions.size();
    if (const auto normal = p.attributes.find("NORMAL"); normal != p.attributes.end()) {
        for (const glm::vec4& v : vectors(m, normal->second, {TINYGLTF_TYPE_VEC3}, use + " NORMAL", true)) t.normals.emplace_back(v);
        // The arrays are read with the same vertex number, so a shorter one would be read past its
        // end.
        if (t.normals.size() != n) fail(use + ": NORMAL and POSITION differ in count");
    }
    if (const auto colour = p.attributes.find("COLOR_0"); colour != p.attributes.end()) {
        t.colours = vectors(m, colour->second, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4}, use + " COLOR_0", false);
        if (t.colours.size() != n) fail(use + ": COLOR_0 and POSITION differ in count");
    } else {
        t.colours.assign(n, glm::vec4(1));
    }
    if (p.indices >= 0) {
        const Elements e = elements(m, p.indices, {TINYGLTF_TYPE_SCALAR}, use + " indices");
        if (e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            fail(use + ": indices are not unsigned integers");
        t.indices.resize(e.count);
        for (std::size_t i = 0; i < e.count; ++i) {
            const double v = e.component(i, 0);
            // The test is made on the double, before the value is narrowed. With 24 vertices the
            // highest index accepted is 23.
            if (v >= static_cast<double>(n))
                fail(use + ": index " + std::to_string(static_cast<std::uint64_t>(v)) + " is past its " + std::to_string(n) + " vertices");
            t.indices[i] = static_cast<std::uint32_t>(v);
        }
    } else {
        t.indices.resize(n);
        for (std::size_t i = 0; i < n; ++i) t.indices[i] = static_cast<std::uint32_t>(i);
    }
    // The loop below and the drawing take the indices in threes. This stands after both branches,
    // so a primitive without indices is held to it as well.
    if (t.indices.size() % 3 != 0) fail(use + ": its indices do not make whole triangles");
    if (t.normals.empty()) {
        // Flat normals from the faces: every triangle gets corners of its own.
        Triangles flat;
        for (std::size_t i = 0; i < t.indices.size(); i += 3) {
            const glm::vec3 a = t.positions[t.indices[i]], b = t.positions[t.indices[i + 1]], c = t.positions[t.indices[i + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise,
            // glTF's front side. A triangle without area has no direction to normalize, so it gets
            // an upward normal instead of NaN.
            glm::vec3 normal = glm::cross(b - a, c - a);
            normal = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 1, 0);
            for (std::size_t k = 0; k < 3; ++k) {
                // The new index is the size before the corner is added. Nothing is shared any
                // more: a quad of 4 vertices and 6 indices becomes 6 vertices with indices 0 to 5.
                flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
                flat.positions.push_back(t.positions[t.indices[i + k]]);
                flat.normals.push_back(normal);
                flat.colours.push_back(t.colours[t.indices[i + k]]);
            }
        }
        return flat;
    }
    return t;
}

// The same order as in ModelPose::finish: scale first, then rotation, then translation. The two
// must agree, or a model would stand differently depending on whether it has clips.
glm::mat4 restMatrix(const ModelNode& n) {
    return glm::translate(glm::mat4(1.0f), n.translation) * glm::mat4_cast(n.rotation) * glm::scale(glm::mat4(1.0f), n.scale);
}

// A property the file does not give is an empty vector in tinygltf, so the size tests below tell
// given from missing, and ModelNode's own defaults stand for what is missing. Where a matrix is
// given it alone decides, and the function returns before looking at the separate properties.
ModelNode restOf(const tinygltf::Node& n, const std::string& use) {
    ModelNode out;
    out.name = n.name;
    const auto finite = [&](const std::vector<double>& v) {
        for (double d : v)
            if (!std::isfinite(d)) fail(use + " has a transform that is not finite");
    };
    finite(n.translation);
    finite(n.rotation);
    finite(n.scale);
    finite(n.matrix);
    if (n.matrix.size() == 16) {
        glm::mat4 matrix;
        // Both glTF and glm store matrices column by column, so the 16 numbers are copied in order
        // without transposing.
        for (int i = 0; i < 16; ++i) glm::value_ptr(matrix)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
        const glm::vec3 x(matrix[0]), y(matrix[1]), z(matrix[2]);
        out.translation = glm::vec3(matrix[3]);
        // The lengths of the first three columns are the scale, and dividing them out leaves the
        // rotation. Columns (2,0,0), (0,3,0) and (0,0,1) give a scale of (2,3,1) and no rotation.
        out.scale = {glm::length(x), glm::length(y), glm::length(z)};
        // Has to come before the division by these lengths in the next step.
        if (out.scale.x <= 0 || out.scale.y <= 0 || out.scale.z <= 0) fail(use + " has a matrix that flattens it");
        const glm::mat3 r(x / out.scale.x, y / out.scale.y, z / out.scale.z);
        out.rotation = glm::normalize(glm::quat_cast(r));
        return out;
    }
    if (n.translation.size() == 3) out.translation = {n.translation[0], n.translation[1], n.translation[2]};
    // The file stores x, y, z, w, while this constructor wants w first.
    if (n.rotation.size() == 4)
        out.rotation = glm::normalize(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                                static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) out.scale = {n.scale[0], n.scale[1], n.scale[2]};
    return out;
}

// The nodes of the default scene, parents first: `order` lists file indices, `place` maps a file
// index to its place in the order (-1: not in the scene).
void nodeTree(const tinygltf::Model& m, std::vector<int>& order, std::vector<int>& place, std::vector<int>& parentOf) {
    // Parents are recorded for the whole file before the scene is walked, since the check of the
    // roots needs them.
    const std::size_t n = m.nodes.size();
    parentOf.assign(n, -1);
    for (std::size_t i = 0; i < n; ++i)
        for (int c : m.nodes[i].children) {
            if (c < 0 || static_cast<std::size_t>(c) >= n)
                fail(named("node", i) + " has child " + std::to_string(c) + ", which is not in the file");
            // With at most one parent a node, the nodes on a cycle all have a parent and can be
            // neither a root nor reached from one, so the walk below ends.
            if (parentOf[static_cast<std::size_t>(c)] >= 0 || static_cast<std::size_t>(c) == i)
                fail(named("node", static_cast<std::size_t>(c)) + " has more than one parent");
            parentOf[static_cast<std::size_t>(c)] = static_cast<int>(i);
        }
    std::vector<int> roots;
    // Without a default scene the first one is taken; a file with no scenes at all shows all its
    // nodes that have no parent.
    const int scene = m.defaultScene >= 0 ? m.defaultScene : (m.scenes.empty() ? -1 : 0);
    if (scene >= 0) {
        if (static_cast<std::size_t>(scene) >= m.scenes.size()) fail("the default scene " + std::to_string(scene) + " is not in the file");
        for (int r : m.scenes[static_cast<std::size_t>(scene)].nodes) {
            if (r < 0 || static_cast<std::size_t>(r) >= n) fail("the scene names node " + std::to_string(r) + ", which is not in the file");
            if (parentOf[static_cast<std::size_t>(r)] >= 0) fail("the scene's root node " + std::to_string(r) + " has a parent");
            roots.push_back(r);
        }
    } else {
        for (std::size_t i = 0; i < n; ++i)
            if (parentOf[i] < 0) roots.push_back(static_cast<int>(i));
    }
    place.assign(n, -1);
    order = roots;
    // The list grows while it is walked: a node's children are appended behind it, which puts
    // parents before children. If root 2 has children 0 and 1, the order is 2, 0, 1 and place
    // holds 1, 2, 0. It is walked by index because push_back may move the elements.
    for (std::size_t k = 0; k < order.size(); ++k) {
        const auto i = static_cast<std::size_t>(order[k]);
        // As roots have no parent and other nodes have just one, this catches a root that the
        // scene lists twice.
        if (place[i] >= 0) fail(named("node", i) + " appears twice in the scene");
        place[i] = static_cast<int>(k);
        for (int c : m.nodes[i].children) order.push_back(c);
    }
}

// Turns the file's animations into clips whose tracks name nodes by their position in
// ModelData::nodes, through `place`. A clip that ends up without tracks is still kept, and by
// being there it stops read from merging the model.
void readClips(const tinygltf::Model& m, const std::vector<int>& place, ModelData& out) {
    for (std::size_t a = 0; a < m.animations.size(); ++a) {
        const tinygltf::Animation& animation = m.animations[a];
        ModelClip clip;
        clip.name = animation.name.empty() ? named("animation", a) : animation.name;
        for (std::size_t c = 0; c < animation.channels.size(); ++c) {
            const tinygltf::AnimationChannel& channel = animation.channels[c];
            const std::string use = "animation \"" + clip.name + "\" channel " + std::to_string(c);
            ModelTrack track;
            if (channel.target_path == "translation")
                track.path = ModelTrack::Path::Translation;
            else if (channel.target_path == "rotation")
                track.path = ModelTrack::Path::Rotation;
            else if (channel.target_path == "scale")
                track.path = ModelTrack::Path::Scale;
            else
                continue;  // morph weights: not drawn
            if (channel.sampler < 0 || static_cast<std::size_t>(channel.sampler) >= animation.samplers.size())
                fail(use + " names sampler " + std::to_string(channel.sampler) + ", which is not in the animation");
            if (channel.target_node < 0 || static_cast<std::size_t>(channel.target_node) >= m.nodes.size())
                fail(use + " targets node " + std::to_string(channel.target_node) + ", which is not in the file");
            const int node = place[static_cast<std::size_t>(channel.target_node)];
            // Its data is not looked at either, as the sampler's accessors are read only from here
            // on.
            if (node < 0) continue;  // a node outside the scene
            track.node = node;
            const tinygltf::AnimationSampler& sampler = animation.samplers[static_cast<std::size_t>(channel.sampler)];
            for (const glm::vec4& t : vectors(m, sampler.input, {TINYGLTF_TYPE_SCALAR}, use + " times", true)) track.times.push_back(t.x);
            // sample searches the times with upper_bound, which needs them in ascending order.
            // Equal neighbours are allowed and make a jump.
            for (std::size_t k = 1; k < track.times.size(); ++k)
                if (track.times[k] < track.times[k - 1]) fail(use + ": its times go backwards");
            const bool rotation = track.path == ModelTrack::Path::Rotation;
            auto values = vectors(m, sampler.output, {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, use + " values", true);
            if (sampler.interpolation == "CUBICSPLINE") {
                if (values.size() != 3 * track.times.size()) fail(use + ": a cubic spline needs three values a key");
                std::vector<glm::vec4> middle;
                // A cubic spline stores an incoming tangent, the value and an outgoing tangent for
                // each key. Only the value is kept: with two keys, entries 1 and 4 of the six. The
                // track then plays as straight interpolation between them.
                for (std::size_t k = 0; k < track.times.size(); ++k) middle.push_back(values[3 * k + 1]);
                values = std::move(middle);
            } else if (values.size() != track.times.size()) {
                fail(use + ": " + std::to_string(values.size()) + " values for " + std::to_string(track.times.size()) + " times");
            }
            // Such a quaternion has no direction, and blending normalizes each rotation it
            // samples.
            if (rotation)
                for (glm::vec4& q : values)
                    if (glm::length(q) <= 0) fail(use + ": a rotation of length 0");
            track.step = sampler.interpolation == "STEP";
            track.values = std::move(values);
            // The clip lasts as long as its longest track. The time has to be read before the
            // track is moved into the clip on the next line.
            clip.length = std::max(clip.length, track.times.back());
            clip.tracks.push_back(std::move(track));
        }
        out.clips.push_back(std::move(clip));
    }
}

// Has to report success, because tinygltf fails the whole load when an image loader returns false.
bool loadImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;  // textures are not drawn: their pictures are not decoded
}

// The binary container's own lengths, checked before the parser sees it.
void checkGlbHeader(std::span<const std::uint8_t> bytes) {
    const auto word = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // 20 bytes are the 12 of the file header and the 8 of the first chunk's header, so the words
    // read below are there.
    if (bytes.size() < 20) fail("a glTF binary shorter than its header (" + std::to_string(bytes.size()) + " bytes)");
    if (word(4) != 2) fail("a glTF binary of version " + std::to_string(word(4)) + ", not 2");
    // The claimed length may be shorter than the data, in which case the walk stops at the claim.
    // It may not be longer.
    if (word(8) > bytes.size())
        fail("the header claims " + std::to_string(word(8)) + " bytes; the file has " + std::to_string(bytes.size()));
    std::size_t at = 12;
    const std::size_t end = word(8);
    bool first = true;
    while (at < end) {
        if (end - at < 8) fail("a chunk header is cut off at byte " + std::to_string(at));
        const std::uint32_t length = word(at);
        // The test above ensures that at least 8 bytes are left, so this subtraction cannot wrap.
        // In a file of 100 bytes the first chunk starts at 12 and may claim at most 80.
        if (length > end - at - 8)
            fail("a chunk claims " + std::to_string(length) + " bytes past byte " + std::to_string(at + 8) + "; the file ends first");
        if (first && word(at + 4) != 0x4E4F534Au) fail("the first chunk is not JSON");
        first = false;
        at += 8 + length;
    }
}

}  // namespace

// Takes the file's content from memory, so it does not need a file on disk. The steps depend on
// each other: nodes before meshes and clips, variant names before the colours, and clips before
// the decision to merge.
ModelData ModelFile::read(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMostBytes) fail("larger than " + std::to_string(kMostBytes >> 20) + " MB");
    // tinygltf takes the length as an unsigned int, to which it is cast below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) fail("too large");
    // A binary file starts with these four letters; anything else is handed to the parser as JSON
    // text.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    if (binary) checkGlbHeader(bytes);
    tinygltf::TinyGLTF loader;
    // Has to be set before loading, as the pictures are met while the file is parsed.
    loader.SetImageLoader(&loadImage, nullptr);
    tinygltf::Model m;
    std::string error, warning;
    const bool ok = binary ? loader.LoadBinaryFromMemory(&m, &error, &warning, bytes.data(), static_cast<unsigned int>(bytes.size()))
                           : loader.LoadASCIIFromString(&m, &error, &warning, reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<unsigned int>(bytes.size()), "");
    if (!ok) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        fail(error.empty() ? "not a glTF 2.0 model" : "not a glTF 2.0 model: " + error);
    }

    ModelData out;
    std::vector<int> order, place, parentOf;
    nodeTree(m, order, place, parentOf);
    for (int i : order) {
        ModelNode node = restOf(m.nodes[static_cast<std::size_t>(i)], named("node", static_cast<std::size_t>(i)));
        // Translates the parent from its file number to its place in the result. The parent is in
        // the scene too, as a child enters the order only through its parent, and its place is the
        // lower one.
        node.parent =
            parentOf[static_cast<std::size_t>(i)] < 0 ? -1 : place[static_cast<std::size_t>(parentOf[static_cast<std::size_t>(i)])];
        out.nodes.push_back(std::move(node));
    }
    out.variants = variantNames(m);

    // Each mesh's triangles once; then every variant's copy with its colours.
    struct MeshPrimitive {
        Triangles triangles;
        std::vector<glm::vec4> colourOf;  // per variant slot: 0 = default
    };
    // Indexed by the file's mesh number. Meshes that no node of the scene uses stay empty and are
    // not checked.
    std::vector<std::vector<MeshPrimitive>> meshes(m.meshes.size());
    std::vector<bool> read(m.meshes.size(), false);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int mesh = m.nodes[static_cast<std::size_t>(order[k])].mesh;
        if (mesh < 0) continue;
        if (static_cast<std::size_t>(mesh) >= m.meshes.size())
            fail(named("node", static_cast<std::size_t>(order[k])) + " names mesh " + std::to_string(mesh) + ", which is not in the file");
        const auto mi = static_cast<std::size_t>(mesh);
        // Several nodes may show the same mesh; its accessors are decoded only for the first of
        // them.
        if (read[mi]) continue;
        read[mi] = true;
        for (std::size_t p = 0; p < m.meshes[mi].primitives.size(); ++p) {
            const tinygltf::Primitive& prim = m.meshes[mi].primitives[p];
            const std::string use = named("mesh", mi) + " primitive " + std::to_string(p);
            MeshPrimitive mp{triangles(m, prim, use), {}};
            // Slot 0 gets the primitive's own material and slot 1 + v that of variant v, the same
            // numbering as ModelData::parts.
            mp.colourOf.push_back(baseColour(m, prim.material, use));
            for (int material : variantMaterials(prim, out.variants.size(), use)) mp.colourOf.push_back(baseColour(m, material, use));
            meshes[mi].push_back(std::move(mp));
        }
    }
    out.parts.resize(1 + out.variants.size());
    // Writes the geometry out once for each slot and node. A mesh of 100 vertices on two nodes in
    // a model with three variants takes 100 * 2 * 4 = 800 vertices. Vertices are thus not shared
    // between parts, which the merging below depends on, since it moves them in place.
    for (std::size_t slot = 0; slot < out.parts.size(); ++slot)
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int mesh = m.nodes[static_cast<std::size_t>(order[k])].mesh;
            if (mesh < 0) continue;
            ModelPart part{static_cast<int>(k), static_cast<std::uint32_t>(out.indices.size()), 0};
            for (const MeshPrimitive& mp : meshes[static_cast<std::size_t>(mesh)]) {
                // A primitive's indices count from its own first vertex, so they are shifted by
                // the vertices already written: with 100 before it, index 5 becomes 105. The base
                // is taken before this primitive's vertices are added.
                const auto base = static_cast<std::uint32_t>(out.vertices.size());
                if (out.vertices.size() + mp.triangles.positions.size() > kMostVertices)
                    fail("more than " + std::to_string(kMostVertices) + " vertices");
                for (std::size_t v = 0; v < mp.triangles.positions.size(); ++v)
                    out.vertices.push_back(
                        {mp.triangles.positions[v], mp.triangles.normals[v], mp.triangles.colours[v] * mp.colourOf[slot]});
                for (std::uint32_t i : mp.triangles.indices) out.indices.push_back(base + i);
            }
            part.indexCount = static_cast<std::uint32_t>(out.indices.size()) - part.firstIndex;
            // A node whose mesh has no primitives makes no part. It adds no indices either, so the
            // parts of a slot still follow each other without a gap.
            if (part.indexCount > 0) out.parts[slot].push_back(part);
        }
    readClips(m, place, out);

    // A model that never moves is drawn as one piece: its nodes' rest poses are baked in.
    if (out.clips.empty()) {
        // One pass is enough, because a parent's matrix is computed before its children need it.
        std::vector<glm::mat4> global(out.nodes.size());
        for (std::size_t i = 0; i < out.nodes.size(); ++i)
            global[i] = out.nodes[i].parent < 0 ? restMatrix(out.nodes[i])
                                                : global[static_cast<std::size_t>(out.nodes[i].parent)] * restMatrix(out.nodes[i]);
        // Corners of neighbouring triangles can share a vertex, so without this mark a vertex
        // would be transformed once for each index that names it.
        std::vector<bool> moved(out.vertices.size(), false);
        for (auto& slot : out.parts) {
            if (slot.empty()) continue;
            // One range can cover the slot because its parts lie end to end: parts of 36 indices
            // from 0 and 12 from 36 become 48 from 0. Node -1 says that no node matrix is to be
            // applied any more.
            ModelPart merged{-1, slot.front().firstIndex, 0};
            for (const ModelPart& part : slot) {
                const glm::mat4& g = global[static_cast<std::size_t>(part.node)];
                // Normals need the inverse transpose to stay perpendicular to the surface when a
                // node is scaled unevenly. Its result is not of length 1, hence the normalizing
                // below.
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(g)));
                for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
                    const std::uint32_t v = out.indices[i];
                    if (moved[v]) continue;
                    moved[v] = true;
                    out.vertices[v].position = glm::vec3(g * glm::vec4(out.vertices[v].position, 1));
                    const glm::vec3 n = normalMatrix * out.vertices[v].normal;
                    out.vertices[v].normal = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
                }
                merged.indexCount += part.indexCount;
            }
            slot = {merged};
        }
    }
    return out;
}

// Messages from here and from read do not name the file; the caller adds that, as ModelReader does
// with its display path.
ModelData ModelFile::load(const std::filesystem::path& file) {
    std::error_code ec;
    // With `ec` passed in, a missing file or a folder gives false instead of a filesystem
    // exception, so callers need to catch only ModelError for it.
    if (!std::filesystem::is_regular_file(file, ec)) throw ModelError("cannot be read (missing or not a file)");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw ModelError("cannot be read (" + ec.message() + ")");
    // Tested before the buffer is allocated, so that an oversized file does not cost its size in
    // memory first.
    if (size > kMostBytes) throw ModelError("larger than " + std::to_string(kMostBytes >> 20) + " MB");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // read fails if it gets fewer bytes than asked for, so a file that became shorter since its
    // size was taken is refused and not parsed half filled.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) throw ModelError("cannot be read");
    return read(bytes);
}

}  // namespace talon
