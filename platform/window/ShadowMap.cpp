/*
 * Renders the depth of shadow casters, as seen along the sun's rays, into a square texture that
 * other programs then compare against. The square reaches `reach_` to each side of a focus point.
 * The calls go in order: `aimAt` sets the matrix, `beginCasters` and `endCasters` enclose the
 * casters' draw calls, and `bindForReading` hands texture and matrix to the program that shades.
 * The matrix must stay the same from casting to reading, or shadows land in the wrong place.
 */
#include "platform/window/ShadowMap.h"

#include "platform/window/GlProgram.h"

#include <GL/glext.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <stdexcept>

namespace talon {
namespace {

// A mat4 attribute fills four locations, so `model` takes 2 to 5, one column each. The vertex
// arrays drawn between `beginCasters` and `endCasters` must supply them.
const char* kCasterVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in mat4 model;
uniform mat4 lightViewProjection;
void main() { gl_Position = lightViewProjection * model * vec4(position, 1.0); }
)";

// No colour is written; the depth comes from the rasterizer by itself.
const char* kCasterFragment = R"(#version 330 core
void main() {}
)";

// How far along the light's path casters are caught: from the sun's side of the square's
// centre to well below the ground.
constexpr float kDepthRange = 400;

}  // namespace

ShadowMap::ShadowMap(int texels, float reach) : texels_(texels), reach_(reach) {
    casters_ = std::make_unique<GlProgram>("shadow casters", kCasterVertex, kCasterFragment);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // 16 bits split the 400 m of depth into 6 mm steps, finer than any caster needs, at half the
    // memory of 24 (which is stored in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, texels_, texels_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now compares a given depth with the stored one and yields lit when it is less or
    // equal. With linear filtering the results of neighbouring texels can be blended, which
    // softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The caller's framebuffer may not be 0, so it is noted here and bound again before the status
    // is judged.
    GLint saved = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so drawing and reading colour are turned off; OpenGL 3.3 may
    // otherwise call the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved));
    // The destructor does not run when a constructor throws, so the GL names are deleted here by
    // hand. The program is a member and frees itself.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
        throw std::runtime_error("the shadow map's depth framebuffer is incomplete (status " + std::to_string(status) + ")");
    }
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::aimAt(const glm::vec3& focus, const glm::vec3& toSun) {
    // `toSun` is taken as unit length. Above 0.99 it is within about 8 degrees of vertical, where
    // the y axis would be nearly parallel to the view and leave `lookAt` without a sideways
    // direction.
    const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0), -toSun, up);
    // Snap the centre, in the light's own axes, to whole texels.
    const float texel = 2 * reach_ / static_cast<float>(texels_);
    glm::vec3 centre = glm::vec3(view * glm::vec4(focus, 1.0f));
    // With a texel of 0.05 m, 12.37 snaps to 247 * 0.05 = 12.35. The map thus moves in whole
    // texels as the focus moves, and shadow edges do not shimmer. Depth needs no snapping, since
    // it shifts no texel.
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    // The view looks down negative z, so the focus lies at distance -centre.z, and the range takes
    // in 200 to either side of it.
    const glm::mat4 projection = glm::ortho(centre.x - reach_, centre.x + reach_, centre.y - reach_, centre.y + reach_,
                                            -centre.z - kDepthRange / 2, -centre.z + kDepthRange / 2);
    lightViewProjection_ = projection * view;
}

// Saves the framebuffer and viewport in members for `endCasters`. There is one set of them, so the
// pair must not be nested.
void ShadowMap::beginCasters() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, savedViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, texels_, texels_);
    // Must come before the clear: glClear leaves depth untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Thin shapes (planes, wings) cast from both faces; the offset keeps lit faces off their own
    // shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    casters_->use();
    glUniformMatrix4fv(casters_->uniform("lightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
}

// Undoes the offset, framebuffer and viewport only. The depth state, the disabled culling and the
// caster program stay as `beginCasters` set them.
void ShadowMap::endCasters() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(savedFramebuffer_));
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
}

// `program` must already be in use, as glUniform writes to the current program. Unit 0 is made
// active again so that later texture binds do not land on the shadow map's unit when that is
// another one.
void ShadowMap::bindForReading(const GlProgram& program, int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program.uniform("shadowMap"), unit);
    glUniformMatrix4fv(program.uniform("lightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
}

}  // namespace talon
