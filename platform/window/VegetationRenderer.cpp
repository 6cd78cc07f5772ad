/*
 * Draws crowds of plants and stones by instancing: placement matrices are built once at load, and
 * a frame only filters them. select() copies those near the camera into a kind's chosen list;
 * castShadows() narrows that list to what stands near the shadow's focus, and draw() splits it
 * into near-model and far-model lists after a frustum test. select() must therefore run first in a
 * frame, or the other two work on the previous choice. One instance buffer serves the draw calls
 * in turn, refilled just before each of them.
 */
#include "platform/window/VegetationRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/ModelFile.h"
#include "platform/window/GlProgram.h"
#include "platform/window/ModelMeshUpload.h"
#include "platform/window/ShadowMap.h"
#include "platform/window/SkyLight.h"
#include "platform/window/ViewFrustum.h"

#include <GL/glext.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace talon {
namespace {

// The wind's offset is added after the model matrix, so `sway` is in metres whatever the plant's
// size. With a model spanning -0.5..0.5 in height, bend is 0 at the foot, 0.25 halfway up and 1 at
// the top: a sway of 0.1 moves the top by up to 0.1 along x and 0.06 along z.
const char* kVegetationVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 7) in vec4 vertexColor;
uniform mat4 viewProjection;
uniform float seconds;
uniform float sway;
out vec3 shadowCoord;
out vec3 worldNormal;
out vec4 surface;
out vec4 fog;
void main() {
    vec4 world = model * vec4(position, 1.0);
    // The wind bends the top, not the foot; each plant in its own phase.
    vec3 root = model[3].xyz;
    float bend = (position.y + 0.5) * (position.y + 0.5);
    world.xz += sway * bend * vec2(sin(seconds * 1.9 + root.x * 0.37 + root.z * 0.21), 0.6 * cos(seconds * 1.3 + root.z * 0.33));
    mat3 m = mat3(model);
    worldNormal = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * normal);
    shadowCoord = shadowCoordAt(world.xyz, worldNormal);
    fog = fogAt(world.xyz);
    surface = vertexColor;
    gl_Position = viewProjection * world;
}
)";

const char* kVegetationFragment = R"(
in vec3 shadowCoord;
in vec3 worldNormal;
in vec4 surface;
in vec4 fog;
out vec4 fragment;
void main() {
    vec3 c = lit(surface.rgb, normalize(worldNormal), shadowCoord);
    fragment = vec4(withFog(c, fog), 1.0);
}
)";

struct KindLook {
    float distance, sway;
    bool casts;
    float farFrom;  // metres past which the far model (NAMEFar.glb), if shipped, stands in
};

// By DecorationKind: grass and flowers only near the camera, trees to the foothills.
constexpr KindLook kLooks[kDecorationKinds] = {
    {55, 0.08f, false, 0}, {60, 0.05f, false, 0},   {180, 0.03f, true, 60},
    {160, 0, true, 0},     {420, 0.12f, true, 110}, {480, 0.1f, true, 110},
};

// The model's triangles in its own space, every part placed by its rest pose.
void flatten(const ModelData& data, std::vector<ModelVertex>& vertices, std::vector<std::uint32_t>& indices) {
    ModelPose pose;
    pose.reset(data);
    const std::vector<glm::mat4>& global = pose.finish(data);
    // A model without parts leaves both lists empty; load() then returns a mesh of no indices, and
    // the constructor skips the kind.
    if (data.parts.empty()) return;
    for (const ModelPart& part : data.parts[0])
        for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
            // Vertices are copied per index rather than shared, because parts on different nodes
            // may use the same vertex and need it in different places. The output indices simply
            // count 0, 1, 2 and so on: 300 source indices give 300 vertices.
            ModelVertex v = data.vertices[data.indices[i]];
            if (part.node >= 0) {
                const glm::mat4& m = global[static_cast<std::size_t>(part.node)];
                v.position = glm::vec3(m * glm::vec4(v.position, 1));
                v.normal = glm::normalize(glm::mat3(m) * v.normal);
            }
            indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back(v);
        }
}

// Scales first, then turns, then moves the centre half the height above the foot. With foot.y = 3
// and size.y = 4 the centre is at 5, and a model reaching down to -0.5 touches the ground at 5 -
// 0.5 * 4 = 3. The last column thus holds the centre, which the culling reads back as the
// position.
glm::mat4 placement(const Decoration& d) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1), d.foot + glm::vec3(0, d.size.y / 2, 0)), d.yaw, glm::vec3(0, 1, 0)), d.size);
}

}  // namespace

VegetationRenderer::VegetationRenderer(const std::filesystem::path& modelFolder, const DecorationLayout& layout) {
    const std::string vertex = std::string("#version 330 core\n") + sky::kFogGlsl + kVegetationVertex;
    const std::string fragment = std::string("#version 330 core\n") + sky::kLightGlsl + kVegetationFragment;
    program_ = std::make_unique<GlProgram>("vegetation", vertex.c_str(), fragment.c_str());
    glGenBuffers(1, &instanceBuffer_);
    for (std::size_t k = 0; k < kDecorationKinds; ++k) {
        Kind& kind = kinds_[k];
        kind.distance = kLooks[k].distance;
        kind.sway = kLooks[k].sway;
        kind.casts = kLooks[k].casts;
        const std::string name = decorationModel(static_cast<DecorationKind>(k));
        try {
            kind.mesh = load(modelFolder / (name + ".glb"));
        } catch (const ModelError& e) {
            Log::info("Decoration \"" + name + "\" (models/" + name + ".glb) " + e.what() + ": the land goes without it");
            continue;
        }
        if (kind.mesh.indexCount == 0) continue;
        if (kLooks[k].farFrom > 0) {
            const std::filesystem::path far = modelFolder / (name + "Far.glb");
            try {
                if (std::filesystem::exists(far)) kind.far = load(far);
            } catch (const ModelError& e) {
                Log::info("Decoration \"" + name + "Far\" (models/" + name + "Far.glb) " + e.what() + ": the near model stands in");
            }
            // farFrom stays 0 unless a far mesh with triangles was loaded; draw() takes 0 as a
            // sign to use the near model at any distance.
            if (kind.far.indexCount > 0) kind.farFrom = kLooks[k].farFrom;
        }
        const auto& decorations = layout.kinds[k];
        kind.placed.reserve(decorations.size());
        for (const Decoration& d : decorations) kind.placed.push_back(placement(d));
        // Room for what a view usually holds; a wider view grows the lists once.
        kind.chosen.reserve(std::min<std::size_t>(kind.placed.size(), 2048));
        kind.casting.reserve(std::min<std::size_t>(kind.placed.size(), 512));
        kind.visible.reserve(kind.chosen.capacity());
        if (kind.farFrom > 0) kind.distant.reserve(kind.chosen.capacity());
    }
}

// Reads the file before creating GL objects, so a ModelError leaves none to release. An empty
// model returns a mesh whose names and count are all 0.
VegetationRenderer::Mesh VegetationRenderer::load(const std::filesystem::path& file) const {
    const ModelData data = ModelFile::load(file);
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    flatten(data, vertices, indices);
    Mesh mesh;
    if (indices.empty()) return mesh;
    mesh.indexCount = static_cast<GLsizei>(indices.size());
    const ModelMeshBuffers buffers = uploadModelMesh(vertices, indices);
    mesh.vao = buffers.vao;
    mesh.vertexBuffer = buffers.vertexBuffer;
    mesh.indexBuffer = buffers.indexBuffer;
    // The vertex array records the buffer bound here along with the attribute layout, so upload()
    // can later reallocate that buffer without touching the arrays. This relies on uploadModelMesh
    // leaving the new vertex array bound.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), reinterpret_cast<void*>(sizeof(glm::vec4) * column));
        glVertexAttribDivisor(2 + column, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

VegetationRenderer::~VegetationRenderer() {
    for (Kind& k : kinds_)
        for (Mesh* m : {&k.mesh, &k.far}) {
            glDeleteVertexArrays(1, &m->vao);
            glDeleteBuffers(1, &m->vertexBuffer);
            glDeleteBuffers(1, &m->indexBuffer);
        }
    glDeleteBuffers(1, &instanceBuffer_);
}

// A coarse choice on the ground plane, shared by the shadow and picture passes. When the view is
// nearly vertical, its horizontal direction is too short to normalise, and +Z stands in.
void VegetationRenderer::select(const glm::vec3& eye, const glm::vec3& forward) {
    const glm::vec2 ahead =
        glm::length(glm::vec2(forward.x, forward.z)) > 1e-3f ? glm::normalize(glm::vec2(forward.x, forward.z)) : glm::vec2(0, 1);
    // Looking more than about 53 degrees down, the picture can include ground behind the camera,
    // so the behind test is skipped.
    const bool lookingDown = forward.y < -0.8f;
    for (Kind& k : kinds_) {
        k.chosen.clear();
        if (k.mesh.indexCount == 0) continue;
        const float far2 = k.distance * k.distance;
        for (const glm::mat4& m : k.placed) {
            const glm::vec2 to(m[3].x - eye.x, m[3].z - eye.z);
            const float d2 = glm::dot(to, to);
            if (d2 > far2) continue;
            // Behind the camera (with a margin for what still reaches into the picture).
            if (!lookingDown && glm::dot(to, ahead) < -12.0f) continue;
            k.chosen.push_back(m);
        }
    }
}

// Reallocating the whole capacity with no data lets the driver hand out fresh storage while
// earlier draws still read the old one. Capacity is in bytes and at least doubles when it grows:
// from 6400, a need of 7040 gives 12800.
void VegetationRenderer::upload(const std::vector<glm::mat4>& instances) {
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(glm::mat4));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

// Filters `chosen`, not `placed`, so a plant that select() dropped casts no shadow either. Casters
// use the near model at any distance and are not added to drawn_, which counts the picture alone.
int VegetationRenderer::castShadows(const glm::vec3& focus, float reach) {
    int calls = 0;
    const float reach2 = reach * reach;
    for (Kind& k : kinds_) {
        if (!k.casts || k.chosen.empty()) continue;
        k.casting.clear();
        for (const glm::mat4& m : k.chosen) {
            const glm::vec2 to(m[3].x - focus.x, m[3].z - focus.z);
            if (glm::dot(to, to) < reach2) k.casting.push_back(m);
        }
        if (k.casting.empty()) continue;
        upload(k.casting);
        glBindVertexArray(k.mesh.vao);
        glDrawElementsInstanced(GL_TRIANGLES, k.mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(k.casting.size()));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

void VegetationRenderer::drawInstances(const Mesh& mesh, const std::vector<glm::mat4>& instances) {
    if (instances.empty()) return;
    upload(instances);
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
    drawn_ += instances.size();
}

int VegetationRenderer::draw(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows, float seconds) {
    drawn_ = 0;
    program_->use();
    glUniformMatrix4fv(program_->uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(program_->uniform("seconds"), seconds);
    sky::useLight(*program_, eye, shadows, 2);
    int calls = 0;
    // Shadows take the chosen ones, some of which stand outside the picture; the picture only those in view.
    const ViewFrustum frustum(viewProjection);
    for (Kind& k : kinds_) {
        k.visible.clear();
        k.distant.clear();
        const float far2 = k.farFrom * k.farFrom;
        for (const glm::mat4& m : k.chosen) {
            // Radius of the sphere round the scaled unit box: a size of (2, 4, 2) gives 0.5 *
            // sqrt(24), about 2.45. The sway is added because the shader can push the top outside
            // that box.
            const float radius = 0.5f * std::sqrt(glm::dot(m[0], m[0]) + glm::dot(m[1], m[1]) + glm::dot(m[2], m[2])) + k.sway;
            if (!frustum.mayShow(glm::vec3(m[3]), radius)) continue;
            // Near and far are told apart by ground distance: with farFrom 110 the limit is 12100,
            // so a tree 100 m off on one axis and 50 m on the other (12500) takes the far model.
            const glm::vec2 to(m[3].x - eye.x, m[3].z - eye.z);
            (k.farFrom > 0 && glm::dot(to, to) > far2 ? k.distant : k.visible).push_back(m);
        }
        if (k.visible.empty() && k.distant.empty()) continue;
        glUniform1f(program_->uniform("sway"), k.sway);
        drawInstances(k.mesh, k.visible);
        drawInstances(k.far, k.distant);
        calls += (k.visible.empty() ? 0 : 1) + (k.distant.empty() ? 0 : 1);
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace talon
