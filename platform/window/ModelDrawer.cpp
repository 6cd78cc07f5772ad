/*
 * Draws the scene's model renderers as instanced batches. A frame runs beginFrame, then add per
 * renderer, then prepare once, then submit per pass. add only gathers pointers, so the objects and
 * renderers must stay alive and in place until prepare has run. prepare poses and culls them, then
 * flattens the per-part lists into one staging array; submit walks the models, slots and parts in
 * the same order and finds each list by a running offset. Change the order of one walk and the
 * other must follow.
 */
#include "platform/window/ModelDrawer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/packages/MeshEffect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFile.h"
#include "platform/window/ModelMeshUpload.h"
#include "platform/window/ViewFrustum.h"

#include <GL/glext.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace talon {
namespace {

// How far past its unit cube a posed model may reach, as a share of the cube's half-diagonal.
constexpr float kPoseMargin = 1.5f;

}  // namespace

ModelDrawer::ModelDrawer(std::filesystem::path folder) : folder_(std::move(folder)) { glGenBuffers(1, &instanceBuffer_); }

// A name that failed to load keeps a null entry, which owns no GL objects.
ModelDrawer::~ModelDrawer() {
    for (auto& [name, model] : models_) {
        if (!model) continue;
        glDeleteVertexArrays(1, &model->vao);
        glDeleteBuffers(1, &model->vertexBuffer);
        glDeleteBuffers(1, &model->indexBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

// A failed load is stored as null too, so each missing name is tried and logged once instead of
// every frame.
ModelDrawer::Loaded* ModelDrawer::find(const std::string& name) {
    const auto it = models_.find(name);
    if (it != models_.end()) return it->second.get();
    std::unique_ptr<Loaded> loaded;
    const std::filesystem::path file = folder_ / (name + ".glb");
    if (folder_.empty()) {
        Log::info("Model \"" + name + "\" is not in the content: drawn as a placeholder");
    } else {
        try {
            loaded = std::make_unique<Loaded>();
            loaded->data = ModelFile::load(file);
            upload(*loaded);
        } catch (const ModelError& e) {
            Log::info("Model \"" + name + "\" (models/" + name + ".glb): " + e.what() + "; drawn as a placeholder");
            loaded.reset();
        }
    }
    Loaded* raw = loaded.get();
    models_.emplace(name, std::move(loaded));
    return raw;
}

void ModelDrawer::upload(Loaded& model) {
    const ModelData& d = model.data;
    // Half its width at rest, in its own space: how high it lies once on its side.
    ModelPose rest;
    rest.reset(d);
    const std::vector<glm::mat4>& global = rest.finish(d);
    float half = 0;
    if (!d.parts.empty())
        for (const ModelPart& part : d.parts[0]) {
            const glm::mat4 m = part.node < 0 ? glm::mat4(1.0f) : global[static_cast<std::size_t>(part.node)];
            for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i)
                half = std::max(half, std::abs((m * glm::vec4(d.vertices[d.indices[i]].position, 1)).x));
        }
    // Capped at half the unit cube, which also stands in when nothing was measured: 0.2 stays 0.2,
    // while 0.7 and 0 both become 0.5.
    model.halfWidth = half > 0 ? std::min(half, 0.5f) : 0.5f;

    const ModelMeshBuffers buffers = uploadModelMesh(d.vertices, d.indices);
    model.vao = buffers.vao;
    model.vertexBuffer = buffers.vertexBuffer;
    model.indexBuffer = buffers.indexBuffer;
    // The GL buffers hold the mesh from here on; the parts keep their index ranges.
    model.data.vertices = std::vector<ModelVertex>();
    // Assigning an empty vector gives the memory back, where clear() would keep the capacity. The
    // width loop and the upload read both arrays, so this has to come after them.
    model.data.indices = std::vector<std::uint32_t>();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Recorded in the vertex array that uploadModelMesh left bound. Attributes 2 to 5 take the
    // matrix columns and 6 the colour, stepping once per instance; submit sets their pointers,
    // which differ for each list.
    for (GLuint a = 2; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    for (auto& pass : model.instances) {
        pass.resize(d.parts.size());
        for (std::size_t slot = 0; slot < d.parts.size(); ++slot) pass[slot].resize(d.parts[slot].size());
    }
}

void ModelDrawer::beginFrame(double time) {
    shown_.clear();
    skins_.clear();
    motion_.beginFrame(time);
}

// True for a skin tells the caller that no placeholder is wanted. Skins meet their models only in
// prepare, so either may be added first.
bool ModelDrawer::add(const SceneObject& object, const MeshRenderer& renderer) {
    if (const auto* skin = object.getComponent<MeshEffect>(); skin && skin->mesh()) {
        skins_.emplace_back(skin->mesh(), &object.name());
        return true;
    }
    Loaded* model = find(renderer.model);
    if (!model) return false;
    shown_.push_back({&object, &renderer, &renderer.model, model});
    return true;
}

void ModelDrawer::prepare(const ViewFrustum& picture, const ViewFrustum& shadow) {
    // Covers models not shown this frame as well, or their old instances would be drawn again.
    for (auto& [name, model] : models_)
        if (model)
            for (auto& pass : model->instances)
                for (auto& slot : pass)
                    for (auto& list : slot) list.clear();
    for (const Shown& s : shown_) {
        const SceneObject& object = *s.object;
        glm::mat4 placement;
        // Posing comes before culling so that a model out of view keeps its motion state: endFrame
        // drops whatever was not posed. The matrices live in motion_ and hold only until the next
        // pose call.
        const std::vector<glm::mat4>& global = motion_.pose(object, *s.name, s.model->data, s.model->halfWidth, placement);
        // The model fills the unit cube of its placement; a pose may reach past its corners (a
        // wing raised), hence the margin.
        const glm::vec3 centre(placement[3]);
        // The columns' lengths are the edges of the scaled cube, and half the root of their summed
        // squares is its half-diagonal. At unit scale the radius is 1.5 * 0.5 * sqrt(3), about
        // 1.30.
        const float radius = kPoseMargin * 0.5f *
            std::sqrt(glm::dot(glm::vec3(placement[0]), glm::vec3(placement[0])) +
                      glm::dot(glm::vec3(placement[1]), glm::vec3(placement[1])) +
                      glm::dot(glm::vec3(placement[2]), glm::vec3(placement[2])));
        const std::array<bool, kPasses> shows{picture.mayShow(centre, radius), shadow.mayShow(centre, radius)};
        if (!shows[0] && !shows[1]) continue;
        std::size_t slot = 0;
        // Climbs from the object until a skinned mesh yields a slot other than 0, so the nearest
        // such mesh decides; otherwise slot 0 is drawn.
        for (const SceneObject* o = &object; o && slot == 0; o = o->parent())
            for (const auto& [mesh, variant] : skins_)
                if (mesh == o) slot = s.model->data.partsOf(*variant);
        const Color& c = s.renderer->color;
        const glm::vec4 colour(c.r, c.g, c.b, c.a);
        const auto& parts = s.model->data.parts[slot];
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const int node = parts[p].node;
            const Instance instance{node < 0 ? placement : placement * global[static_cast<std::size_t>(node)], colour};
            for (std::size_t pass = 0; pass < kPasses; ++pass)
                if (shows[pass]) s.model->instances[pass][slot][p].push_back(instance);
        }
    }
    motion_.endFrame();

    staging_.clear();
    for (std::size_t pass = 0; pass < kPasses; ++pass) {
        // Counted in instances, not bytes: with 12 in the picture pass, the shadow pass starts at
        // 12, which is byte 960 at 80 bytes each.
        passStart_[pass] = staging_.size();
        for (auto& [name, model] : models_)
            if (model)
                for (auto& slot : model->instances[pass])
                    for (auto& list : slot) staging_.insert(staging_.end(), list.begin(), list.end());
    }
    if (staging_.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(staging_.size() * sizeof(Instance));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grows at least twofold: 8080 bytes against a capacity of 8000 gives 16000. The null upload
    // below then asks for fresh storage, so the driver need not wait for draws still reading the
    // old contents.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, staging_.data());
}

int ModelDrawer::submit(Pass pass) {
    const auto p = static_cast<std::size_t>(pass);
    // Reset ahead of the early return, so an empty frame reports 0. The shadow pass leaves the
    // count alone.
    if (pass == Pass::Picture) drawn_ = 0;
    if (staging_.empty()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);  // the attribute pointers below read from it
    int calls = 0;
    std::size_t offset = passStart_[p];
    for (auto& [name, model] : models_) {
        if (!model) continue;
        glBindVertexArray(model->vao);
        const auto& slots = model->instances[p];
        for (std::size_t slot = 0; slot < slots.size(); ++slot)
            for (std::size_t part = 0; part < slots[slot].size(); ++part) {
                const auto& list = slots[slot][part];
                if (list.empty()) continue;
                // OpenGL 3.3 draws cannot name a first instance, so the attribute pointers are
                // moved to the start of this list instead.
                const std::size_t at = offset * sizeof(Instance);
                for (GLuint column = 0; column < 4; ++column)
                    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                          reinterpret_cast<void*>(at + offsetof(Instance, model) + sizeof(glm::vec4) * column));
                glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(at + offsetof(Instance, color)));
                const ModelPart& modelPart = model->data.parts[slot][part];
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(modelPart.indexCount), GL_UNSIGNED_INT,
                                        reinterpret_cast<void*>(static_cast<std::size_t>(modelPart.firstIndex) * sizeof(std::uint32_t)),
                                        static_cast<GLsizei>(list.size()));
                ++calls;
                offset += list.size();
                if (pass == Pass::Picture) drawn_ += list.size();
            }
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace talon
