#include "platform/window/WorldRenderer.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/GlProgram.h"
#include "platform/window/ModelDrawer.h"
#include "platform/window/ShapeMesh.h"

#include <GL/glext.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace talon {
namespace {

// Light and air of the level: one sun, a sky that fades from the horizon to the zenith, and fog
// of the horizon's colour so far shapes melt into it.
constexpr glm::vec3 kSunDirection{-0.35f, -0.8f, 0.45f};  // the way the light travels
constexpr glm::vec3 kZenith{0.24f, 0.45f, 0.78f};
constexpr glm::vec3 kHorizon{0.70f, 0.81f, 0.92f};
constexpr glm::vec3 kGroundHaze{0.55f, 0.62f, 0.60f};
constexpr float kFogDensity = 0.0045f;  // per metre, squared exponential

const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
layout(location = 7) in vec4 vertexColor;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec4 surface;
void main() {
    vec4 world = model * vec4(position, 1.0);
    mat3 m = mat3(model);
    // The cofactor matrix carries normals through any scale and rotation, a model's posed parts too.
    worldNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * normal;
    worldPosition = world.xyz;
    surface = color * vertexColor;
    gl_Position = viewProjection * world;
}
)";

const char* kShapeFragment = R"(#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 surface;
uniform vec3 cameraPosition;
uniform vec3 toSun;
uniform vec3 fogColor;
uniform float fogDensity;
out vec4 fragment;
void main() {
    vec3 n = normalize(worldNormal);
    float sun = max(dot(n, toSun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 lit = surface.rgb * (0.30 + 0.25 * sky + 0.75 * sun);
    float d = distance(worldPosition, cameraPosition) * fogDensity;
    float fog = 1.0 - exp(-d * d);
    fragment = vec4(mix(lit, fogColor, fog), surface.a);
}
)";

const char* kSkyVertex = R"(#version 330 core
uniform mat4 inverseViewProjection;
uniform vec3 cameraPosition;
out vec3 ray;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = inverseViewProjection * vec4(p, 1.0, 1.0);
    ray = far.xyz / far.w - cameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 ray;
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 groundHaze;
out vec4 fragment;
void main() {
    float up = normalize(ray).y;
    vec3 c = up >= 0.0 ? mix(horizon, zenith, sqrt(up)) : mix(horizon, groundHaze, min(-up * 4.0, 1.0));
    fragment = vec4(c, 1.0);
}
)";

const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec4 centreRadius;
layout(location = 1) in vec4 normalStrength;
uniform mat4 viewProjection;
out vec2 local;
out float strength;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, gl_VertexID < 2 ? -1.0 : 1.0);
    vec3 n = normalize(normalStrength.xyz);
    vec3 t = normalize(abs(n.y) < 0.9 ? cross(n, vec3(0, 1, 0)) : cross(n, vec3(1, 0, 0)));
    vec3 b = cross(n, t);
    vec3 p = centreRadius.xyz + n * 0.03 + (t * corner.x + b * corner.y) * centreRadius.w;
    local = corner;
    strength = normalStrength.w;
    gl_Position = viewProjection * vec4(p, 1.0);
}
)";

const char* kShadowFragment = R"(#version 330 core
in vec2 local;
in float strength;
out vec4 fragment;
void main() {
    float r = length(local);
    if (r > 1.0) discard;
    fragment = vec4(0.0, 0.0, 0.0, strength * (1.0 - smoothstep(0.35, 1.0, r)));
}
)";

int shapeIndex(MeshShape shape) { return static_cast<int>(shape); }

// World to the camera's eye: the camera looks along its object's +Z with +Y up, GL looks along
// -Z, so the eye space mirrors z.
glm::mat4 viewOf(const Camera& camera) {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), camera.object().position()) * glm::mat4_cast(camera.viewRotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 projectionOf(const Camera& camera, float aspect) {
    if (camera.orthographic) {
        const float h = camera.orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, camera.nearClip, camera.farClip);
    }
    return glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
}

bool castsShadow(const SceneObject& o) { return o.compareTag("Player") || o.compareTag("Respawn"); }

}  // namespace

WorldRenderer::WorldRenderer() {
    shapes_ = std::make_unique<GlProgram>("world shapes", kShapeVertex, kShapeFragment);
    sky_ = std::make_unique<GlProgram>("sky", kSkyVertex, kSkyFragment);
    shadow_ = std::make_unique<GlProgram>("blob shadow", kShadowVertex, kShadowFragment);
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
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    glGenBuffers(1, &shadowBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow), reinterpret_cast<void*>(offsetof(Shadow, centreRadius)));
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow), reinterpret_cast<void*>(offsetof(Shadow, normalStrength)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
    for (ShapeBatch& b : batches_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertexBuffer);
        glDeleteBuffers(1, &b.indexBuffer);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &shadowBuffer_);
    glDeleteVertexArrays(1, &shadowVao_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void WorldRenderer::setModelFolder(const std::filesystem::path& folder) { models_->setFolder(folder); }

void WorldRenderer::collectShadow(const SceneObject& object) {
    // The ground under the object: the first surface below it that is not part of itself.
    Vec3 origin = object.position();
    RaycastHit hit;
    for (int tries = 0; tries < 4; ++tries) {
        if (!Physics::Raycast(origin, Vec3(0, -1, 0), hit, 200.0f)) return;
        const SceneObject& surface = hit.object();
        if (&surface != &object && !surface.isChildOf(object)) break;
        origin = hit.point + Vec3(0, -0.01f, 0);
        if (tries == 3) return;
    }
    const float height = object.position().y - hit.point.y;
    const Vec3 scale = object.lossyScale();
    const float size = std::max({0.45f, 0.6f * scale.x, 0.6f * scale.z});
    const float strength = 0.55f * std::clamp(1.0f - height / 40.0f, 0.15f, 1.0f);
    shadows_.push_back({glm::vec4(hit.point, size * (1.0f + height * 0.02f)), glm::vec4(hit.normal, strength)});
}

void WorldRenderer::collect(const Engine& engine) {
    for (ShapeBatch& b : batches_) {
        b.opaque.clear();
        b.seeThrough.clear();
    }
    shadows_.clear();
    models_->beginFrame(Time::time());
    engine.forEachObject([this](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
            if (!r || !r->enabled()) continue;
            if (r->shape == MeshShape::Model && models_->add(o, *r)) continue;
            ShapeBatch& b = batches_[static_cast<std::size_t>(shapeIndex(r->shape))];
            const Instance instance{o.localToWorld(), glm::vec4(r->color.r, r->color.g, r->color.b, r->color.a)};
            (r->color.a < 1.0f ? b.seeThrough : b.opaque).push_back(instance);
        }
        if (castsShadow(o)) collectShadow(o);
    });
}

void WorldRenderer::drawSky(const glm::mat4& inverseViewProjection, const glm::vec3& eye) {
    sky_->use();
    glUniformMatrix4fv(sky_->uniform("inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    glUniform3fv(sky_->uniform("cameraPosition"), 1, glm::value_ptr(eye));
    glUniform3fv(sky_->uniform("zenith"), 1, glm::value_ptr(kZenith));
    glUniform3fv(sky_->uniform("horizon"), 1, glm::value_ptr(kHorizon));
    glUniform3fv(sky_->uniform("groundHaze"), 1, glm::value_ptr(kGroundHaze));
    // After the opaque shapes, at the far plane: only the pixels nothing covers are shaded.
    glBindVertexArray(emptyVao_);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
}

void WorldRenderer::drawBatch(ShapeBatch& batch, const std::vector<Instance>& instances) {
    if (instances.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glBindVertexArray(batch.vao);
    glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(instances.size()));
    drawn_ += instances.size();
    ++drawCalls_;
}

void WorldRenderer::drawShadows() {
    if (shadows_.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(shadows_.size() * sizeof(Shadow));
    glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_);
    if (bytes > shadowCapacity_) shadowCapacity_ = std::max(bytes, shadowCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, shadowCapacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, shadows_.data());
    glBindVertexArray(shadowVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(shadows_.size()));
    ++drawCalls_;
}

void WorldRenderer::draw(const Engine& engine, float aspect) {
    drawn_ = 0;
    drawCalls_ = 0;
    const Camera* camera = Camera::showing();
    if (!camera) return;
    collect(engine);
    const glm::mat4 viewProjection = projectionOf(*camera, aspect) * viewOf(*camera);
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
    const glm::vec3 eye = camera->object().position();
    glUniform3fv(shapes_->uniform("cameraPosition"), 1, glm::value_ptr(eye));
    const glm::vec3 toSun = -glm::normalize(kSunDirection);
    glUniform3fv(shapes_->uniform("toSun"), 1, glm::value_ptr(toSun));
    glUniform3fv(shapes_->uniform("fogColor"), 1, glm::value_ptr(kHorizon));
    glUniform1f(shapes_->uniform("fogDensity"), kFogDensity);
    glVertexAttrib4f(7, 1, 1, 1, 1);  // the built-in shapes have no vertex colours
    for (ShapeBatch& b : batches_) drawBatch(b, b.opaque);
    drawCalls_ += models_->draw();
    drawn_ += models_->instancesDrawn();
    glVertexAttrib4f(7, 1, 1, 1, 1);
    drawSky(glm::inverse(viewProjection), eye);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    shadow_->use();
    glUniformMatrix4fv(shadow_->uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    drawShadows();
    shapes_->use();
    glEnable(GL_CULL_FACE);
    for (ShapeBatch& b : batches_) drawBatch(b, b.seeThrough);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace talon
