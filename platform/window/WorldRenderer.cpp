/*
 * Draws a frame from the showing camera. draw() lets the landscape update, collect() sorts the
 * scene's enabled renderers into per-shape instance lists, and the shadow map is filled before the
 * picture samples it. The picture then takes opaque shapes and models, land, sky, and last the
 * blended water, see-through shapes and particles, which start with depth writes off. The shape
 * lists share one instance buffer, refilled before each instanced call, and the two counters start
 * at zero in a frame and add up across its passes.
 */
#include "platform/window/WorldRenderer.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/window/GlProgram.h"
#include "platform/window/LandscapeRenderer.h"
#include "platform/window/ModelDrawer.h"
#include "platform/window/ParticleRenderer.h"
#include "platform/window/ShadowMap.h"
#include "platform/window/ShapeMesh.h"
#include "platform/window/SkyLight.h"
#include "platform/window/SkyRenderer.h"
#include "platform/window/ViewFrustum.h"

#include <GL/glext.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <string>

namespace talon {
namespace {

// Locations 2 to 5 hold the instance's matrix and 6 its colour. The built-in shapes leave 7
// disabled and read the constant that draw() sets; a value other than white would tint them.
const char* kShapeVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
layout(location = 7) in vec4 vertexColor;
uniform mat4 viewProjection;
out vec3 shadowCoord;
out vec3 worldNormal;
out vec4 surface;
out vec4 fog;
void main() {
    vec4 world = model * vec4(position, 1.0);
    fog = fogAt(world.xyz);
    mat3 m = mat3(model);
    // The cofactor matrix carries normals through any scale and rotation, a model's posed parts too.
    worldNormal = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * normal);
    shadowCoord = shadowCoordAt(world.xyz, worldNormal);
    surface = color * vertexColor;
    gl_Position = viewProjection * world;
}
)";

const char* kShapeFragment = R"(
in vec3 shadowCoord;
in vec3 worldNormal;
in vec4 surface;
in vec4 fog;
out vec4 fragment;
void main() {
    vec3 c = lit(surface.rgb, normalize(worldNormal), shadowCoord);
    fragment = vec4(withFog(c, fog), surface.a);
}
)";

int shapeIndex(MeshShape shape) { return static_cast<int>(shape); }

// World to the camera's eye: the camera looks along its object's +Z with +Y up, GL looks along
// -Z, so the eye space mirrors z.
glm::mat4 viewOf(const Camera& camera) {
    // Only the position and viewRotation() enter, so the object's scale does not distort the view.
    // An unturned camera at the origin sees a point at z = 10 as z = -10, which is in front of it
    // for GL.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.object().position()) * glm::mat4_cast(camera.viewRotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

// orthographicSize is half the picture's height: 5 at an aspect of 2 gives a picture 20 wide and
// 10 high. fieldOfView is the vertical angle in degrees.
glm::mat4 projectionOf(const Camera& camera, float aspect) {
    if (camera.orthographic) {
        const float h = camera.orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, camera.nearClip, camera.farClip);
    }
    return glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
}

// Where the sun's shadow square is centred: the ground a little ahead of the camera, so the
// square covers what the camera looks at.
glm::vec3 shadowFocus(const SceneObject& camera, float groundY) {
    // Height is replaced after the step ahead, so a steep view keeps the focus nearer: from the
    // origin, a forward of (0, -0.6, 0.8) puts it 20 m ahead, not 25.
    glm::vec3 ahead = camera.position() + camera.forward() * 25.0f;
    ahead.y = groundY;
    return ahead;
}

}  // namespace

WorldRenderer::WorldRenderer() {
    const std::string shapeVertex = std::string("#version 330 core\n") + sky::kFogGlsl + kShapeVertex;
    const std::string shapeFragment = std::string("#version 330 core\n") + sky::kLightGlsl + kShapeFragment;
    shapes_ = std::make_unique<GlProgram>("world shapes", shapeVertex.c_str(), shapeFragment.c_str());
    sky_ = std::make_unique<SkyRenderer>();
    shadows_ = std::make_unique<ShadowMap>();
    landscape_ = std::make_unique<LandscapeRenderer>();
    particles_ = std::make_unique<ParticleRenderer>();
    glGenBuffers(1, &instanceBuffer_);
    for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Plane, MeshShape::Model}) {
        ShapeBatch& b = batches_[static_cast<std::size_t>(shapeIndex(shape))];
        const ShapeMesh mesh = ShapeMesh::build(shape);
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)), mesh.vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), reinterpret_cast<void*>(offsetof(ShapeVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), reinterpret_cast<void*>(offsetof(ShapeVertex, normal)));
        glGenBuffers(1, &b.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        b.indexCount = static_cast<GLsizei>(mesh.indices.size());
        // From here the attribute pointers read the shared instance buffer instead of the shape's
        // own vertices. The vertex array keeps that buffer's name, so uploadInstances() may
        // reallocate its storage without setting these up again.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (int column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(static_cast<GLuint>(2 + column));
            glVertexAttribPointer(
                static_cast<GLuint>(2 + column), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(glm::vec4) * static_cast<std::size_t>(column)));
            glVertexAttribDivisor(static_cast<GLuint>(2 + column), 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, color)));
        glVertexAttribDivisor(6, 1);
    }
    models_ = std::make_unique<ModelDrawer>(std::filesystem::path());
    glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
    for (ShapeBatch& b : batches_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertexBuffer);
        glDeleteBuffers(1, &b.indexBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

void WorldRenderer::setModelFolder(const std::filesystem::path& folder) {
    models_->setFolder(folder);
    landscape_->setModelFolder(folder);
}

// Rebuilds the lists from the scene; clear() keeps their capacity from earlier frames. draw()
// updates the landscape first, since replaces() is asked here which objects to leave out.
void WorldRenderer::collect(const Engine& engine, double now) {
    for (ShapeBatch& b : batches_) {
        b.opaque.clear();
        b.seeThrough.clear();
    }
    models_->beginFrame(now);
    engine.forEachObject([this, now](SceneObject& o) {
        if (!o.activeInHierarchy() || landscape_->replaces(o)) return;
        for (const auto& c : o.components()) {
            if (const auto* effect = dynamic_cast<const ParticleEffect*>(c.get())) {
                if (effect->enabled()) particles_->collect(o, *effect, now);
                continue;
            }
            const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
            if (!r || !r->enabled()) continue;
            // When add() returns false, the renderer falls through to the built-in mesh the
            // constructor made for MeshShape::Model.
            if (r->shape == MeshShape::Model && models_->add(o, *r)) continue;
            ShapeBatch& b = batches_[static_cast<std::size_t>(shapeIndex(r->shape))];
            // Any alpha below 1 puts the instance in the blended list, which also keeps it out of
            // the shadow pass.
            const Instance instance{o.localToWorld(), glm::vec4(r->color.r, r->color.g, r->color.b, r->color.a)};
            (r->color.a < 1.0f ? b.seeThrough : b.opaque).push_back(instance);
        }
    });
}

// Upload and draw belong together, because the next batch overwrites the shared buffer.
// GL_UNSIGNED_SHORT must match the std::uint16_t indices uploaded in the constructor.
void WorldRenderer::drawBatch(ShapeBatch& batch, const std::vector<Instance>& instances) {
    if (instances.empty()) return;
    uploadInstances(instances);
    glBindVertexArray(batch.vao);
    glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(instances.size()));
    drawn_ += instances.size();
    ++drawCalls_;
}

// Capacity is in bytes and never shrinks: at 8000, a need of 8080 raises it to 16000. Passing
// nullptr for the full size first lets the driver detach storage that a queued draw still reads.
void WorldRenderer::uploadInstances(const std::vector<Instance>& instances) {
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

// Expects aimAt() to have placed the light already. The shapes are drawn directly rather than
// through drawBatch(), which would add the casters to drawn_ and so count them twice with the
// picture.
void WorldRenderer::drawShadowCasters(const glm::vec3& focus) {
    shadows_->beginCasters();
    for (ShapeBatch& b : batches_) {
        if (b.opaque.empty()) continue;
        uploadInstances(b.opaque);
        glBindVertexArray(b.vao);
        glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(b.opaque.size()));
        ++drawCalls_;
    }
    drawCalls_ += models_->submit(ModelDrawer::Pass::Shadow);
    drawCalls_ += landscape_->castShadows(focus, shadows_->reach());
    shadows_->endCasters();
}

void WorldRenderer::draw(const Engine& engine, float aspect) {
    drawn_ = 0;
    drawCalls_ = 0;
    const Camera* camera = Camera::showing();
    if (!camera) return;
    const glm::vec3 eye = camera->object().position();
    landscape_->update(engine, eye, camera->object().forward());
    collect(engine, engine.clock().time);
    const glm::mat4 view = viewOf(*camera);
    const glm::mat4 viewProjection = projectionOf(*camera, aspect) * view;
    const auto seconds = static_cast<float>(engine.clock().time);
    const glm::vec3 focus = shadowFocus(camera->object(), landscape_->groundY());
    // aimAt() comes before lightViewProjection() is read, and prepare() after collect() has added
    // the models. Both frusta are passed because a model outside the picture can still cast a
    // shadow into it.
    shadows_->aimAt(focus, sky::toSun());
    models_->prepare(ViewFrustum(viewProjection), ViewFrustum(shadows_->lightViewProjection()));
    drawShadowCasters(focus);

    // The depth buffer was cleared with the window; the sky fills what the shapes leave.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the eye space mirrors z, so outward faces wind clockwise on screen
    glDisable(GL_BLEND);
    shapes_->use();
    glUniformMatrix4fv(shapes_->uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    sky::useLight(*shapes_, eye, *shadows_, 2);
    glVertexAttrib4f(7, 1, 1, 1, 1);  // the built-in shapes have no vertex colours
    for (ShapeBatch& b : batches_) drawBatch(b, b.opaque);
    drawCalls_ += models_->submit(ModelDrawer::Pass::Picture);
    // A software rasteriser holds every triangle binned until a flush: handing it the shapes now
    // frees their bins before the land's are made, and lets its threads start on them.
    glFlush();
    drawn_ += models_->instancesDrawn();
    // Drawing models with a colour array enabled can leave this attribute's current value
    // undefined, so white is set again for the see-through shapes.
    glVertexAttrib4f(7, 1, 1, 1, 1);
    // The land after what stands on it: its costly pixels are shaded only where nothing covers them.
    drawCalls_ += landscape_->drawLand(viewProjection, eye, *shadows_, seconds);
    sky_->draw(glm::inverse(viewProjection), eye, seconds);
    ++drawCalls_;

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against the opaque depth but do not write their own, so one does
    // not hide another drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    drawCalls_ += landscape_->drawWater(viewProjection, eye, *shadows_, seconds);
    // Another program may be in use since the opaque pass; the uniforms of this one are stored
    // with it and still hold the frame's values.
    shapes_->use();
    glEnable(GL_CULL_FACE);
    for (ShapeBatch& b : batches_) drawBatch(b, b.seeThrough);
    drawCalls_ += particles_->draw(viewProjection, view);
    // glClear obeys the depth mask, so leaving it off would keep the next frame's depth from being
    // cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace talon
