/*
 * Gathers the particles of the effects shown in a frame and draws them as instanced quads in one
 * call. `collect` finds or starts an object's clock and appends its particles; `draw` then uploads
 * the lot, draws it and empties the list. A frame counter links the two: `collect` stamps an entry
 * with it, and `draw` drops entries without the current stamp before moving it on. So all of a
 * frame's `collect` calls must come before its `draw`.
 */
#include "platform/window/ParticleRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"
#include "platform/window/GlProgram.h"

#include <GL/glext.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace talon {
namespace {

// The quad has no vertex buffer: vertex numbers 0 to 3 give the corners (-1,-1), (1,-1), (-1,1),
// (1,1) in strip order, and the attributes come from the instance. A stretch shorter than about
// 0.1 mm counts as none and gives a round sprite. A line pointing straight at the camera has no
// sideways direction of its own, so the camera's right stands in for it.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec4 centreSize;
layout(location = 1) in vec4 color;
layout(location = 2) in vec4 stretchKind;
uniform mat4 viewProjection;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
uniform vec3 cameraForward;
out vec2 local;
out vec4 tint;
flat out int kind;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, gl_VertexID < 2 ? -1.0 : 1.0);
    vec3 p = centreSize.xyz;
    float halfWidth = centreSize.w * 0.5;
    vec3 along = stretchKind.xyz;
    if (dot(along, along) > 1e-8) {
        // A line: long along its motion, `halfWidth` wide across it as seen from the camera.
        vec3 across = cross(along, cameraForward);
        across = dot(across, across) > 1e-8 ? normalize(across) * halfWidth : cameraRight * halfWidth;
        p += along * corner.y + across * corner.x;
    } else {
        p += (cameraRight * corner.x + cameraUp * corner.y) * halfWidth;
    }
    local = corner;
    tint = color;
    kind = int(stretchKind.w + 0.5);
    gl_Position = viewProjection * vec4(p, 1.0);
}
)";

// Output premultiplied, blended with (ONE, ONE_MINUS_SRC_ALPHA): an alpha of 0 adds light
// (sparks, sparkles), a full alpha covers (dust, blood).
const char* kParticleFragment = R"(#version 330 core
in vec2 local;
in vec4 tint;
flat in int kind;
out vec4 fragment;
void main() {
    float r = length(local);
    float a;
    float glow = 0.0;
    if (kind == 0) {          // sparks: a bright fleck, hot at its core
        a = 1.0 - smoothstep(0.2, 1.0, r);
        glow = 1.0;
    } else if (kind == 1) {   // puff: a soft cloud
        a = (1.0 - smoothstep(0.0, 1.0, r)) * 0.8;
    } else if (kind == 2) {   // drops: round with a crisp edge
        a = 1.0 - smoothstep(0.75, 1.0, r);
    } else if (kind == 3) {   // sparkle: a four-pointed star with a soft halo
        vec2 q = abs(local);
        float star = max(1.0 - smoothstep(0.0, 0.12, q.x) , 0.0) * (1.0 - q.y) + max(1.0 - smoothstep(0.0, 0.12, q.y), 0.0) * (1.0 - q.x);
        a = clamp(star + (1.0 - smoothstep(0.0, 0.6, r)) * 0.6, 0.0, 1.0);
        glow = 1.0;
    } else {                  // streaks: a thin line fading at both ends
        a = (1.0 - smoothstep(0.3, 1.0, abs(local.x))) * (1.0 - smoothstep(0.5, 1.0, abs(local.y)));
        glow = 0.6;
    }
    a *= tint.a;
    if (a < 0.004) discard;
    vec3 c = kind == 0 ? mix(tint.rgb, vec3(1.0), 1.0 - smoothstep(0.0, 0.5, r)) : tint.rgb;
    fragment = vec4(c * a, a * (1.0 - glow));
}
)";

}  // namespace

// The vertex array records the buffer along with each attribute's layout, so `draw` can refill the
// same buffer, even at a new size, without setting the attributes again. The offsets and the count
// of 4 floats must follow the fields of Particle.
ParticleRenderer::ParticleRenderer() {
    program_ = std::make_unique<GlProgram>("particles", kParticleVertex, kParticleFragment);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto attribute = [](GLuint index, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(Particle), reinterpret_cast<void*>(offset));
        // Moves on one Particle per instance, not per vertex, so the four corners share it.
        glVertexAttribDivisor(index, 1);
    };
    attribute(0, offsetof(Particle, centreSize));
    attribute(1, offsetof(Particle, color));
    attribute(2, offsetof(Particle, stretchKind));
    glBindVertexArray(0);
    shown_.reserve(32);
    particles_.reserve(512);
}

ParticleRenderer::~ParticleRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

// Clocks are kept per object, so two effects collected for one object share a start time. A new
// entry starts at `now`, which makes its first age 0.
void ParticleRenderer::collect(const SceneObject& object, const ParticleEffect& effect, double now) {
    auto it = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.object.get() == &object; });
    if (it == shown_.end()) {
        shown_.push_back({Ref<const SceneObject>(object), now, frame_});
        it = shown_.end() - 1;
    }
    it->frame = frame_;
    emitParticles(effect, object.localToWorld(), static_cast<float>(now - it->since), particles_);
}

int ParticleRenderer::draw(const glm::mat4& viewProjection, const glm::mat4& view) {
    // An effect not shown this frame is forgotten: shown again, it starts over.
    std::erase_if(shown_, [&](const Shown& s) { return !s.object || s.frame != frame_; });
    // Moved on only after the stamps are compared, and before the early return, so a frame without
    // particles counts too. An effect stamped 7 survives the draw that ends frame 7, and goes in
    // the next one unless it was collected again.
    ++frame_;
    drawn_ = particles_.size();
    if (particles_.empty()) return 0;
    const auto bytes = static_cast<GLsizeiptr>(particles_.size() * sizeof(Particle));
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // At 48 bytes a particle, going from 100 to 110 needs 5280 bytes and doubles 4800 to 9600, so
    // slow growth rarely changes the size.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Asking for new storage on each draw lets the driver leave last frame's data to the GPU
    // instead of waiting for it.
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particles_.data());
    program_->use();
    glUniformMatrix4fv(program_->uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The camera's axes in the world: rows of the view's rotation (z mirrored in eye space).
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    // Eye space looks down its negative z axis, hence the minus signs.
    const glm::vec3 forward(-view[0][2], -view[1][2], -view[2][2]);
    glUniform3fv(program_->uniform("cameraRight"), 1, glm::value_ptr(right));
    glUniform3fv(program_->uniform("cameraUp"), 1, glm::value_ptr(up));
    glUniform3fv(program_->uniform("cameraForward"), 1, glm::value_ptr(forward));
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are not sorted, so they must not hide one another through the depth buffer; the
    // test still hides them behind solid things. Culling is off because a line's quad may face
    // either way.
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
    glBindVertexArray(0);
    // Only the blend function is set back to ordinary alpha. Blending stays on, and depth writes
    // and culling stay off, for whatever is drawn next.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Clearing keeps the vector's memory for the next frame.
    particles_.clear();
    return 1;
}

}  // namespace talon
