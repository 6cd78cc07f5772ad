/*
 * Paints the sky with one triangle that covers the whole screen and has no vertex data: the vertex
 * shader makes the corners and a view ray for each, and the fragment shader colours by the ray's
 * direction. The triangle lies at the far plane and is depth tested, so the opaque shapes must be
 * in the depth buffer first.
 */
#include "platform/window/SkyRenderer.h"

#include "platform/window/GlProgram.h"
#include "platform/window/NoiseTexture.h"
#include "platform/window/SkyLight.h"

#include <GL/glext.h>
#include <glm/gtc/type_ptr.hpp>

namespace talon {
namespace {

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

// The cloud point is where the ray meets the layer, r.xz / r.y * height, which runs off to
// infinity at the horizon; hence the cut at r.y = 0.02 and the fade-in up to 0.2. The haze's power
// and 0.6 match fogAt, so fogged land blends into the sky.
const char* kSkyFragment = R"(#version 330 core
in vec3 ray;
uniform vec3 cameraPosition;
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 sunHaze;
uniform vec3 toSun;
uniform sampler2D noise;
uniform vec2 wind;
out vec4 fragment;

// Clouds: a flat layer this high, features this wide (metres).
const float kCloudHeight = 900.0;
const float kCloudSize = 420.0;

void main() {
    vec3 r = normalize(ray);
    float up = max(r.y, 0.0);
    float towardSun = max(dot(r, toSun), 0.0);
    vec3 c = mix(horizon, zenith, sqrt(up));
    c = mix(c, sunHaze, pow(towardSun, 6.0) * 0.6);
    if (r.y > 0.02) {
        vec2 p = (cameraPosition.xz + r.xz / r.y * kCloudHeight + wind) / (256.0 * kCloudSize);
        float d = texture(noise, p).r * 0.6 + texture(noise, p * 3.1 + 0.3).r * 0.3 + texture(noise, p * 9.7).r * 0.1;
        float cover = smoothstep(0.52, 0.68, d) * smoothstep(0.02, 0.2, r.y);
        vec3 cloud = mix(vec3(0.80, 0.83, 0.88), vec3(1.0, 0.99, 0.97), smoothstep(0.55, 0.8, d) * 0.7 + towardSun * 0.3);
        c = mix(c, cloud, cover * 0.9);
    }
    c += vec3(1.0, 0.95, 0.85) * smoothstep(0.9994, 0.9997, towardSun);
    fragment = vec4(c, 1.0);
}
)";

// Metres a second the clouds drift, along x and z.
constexpr glm::vec2 kWind{6.0f, 2.5f};

}  // namespace

SkyRenderer::SkyRenderer() {
    program_ = std::make_unique<GlProgram>("sky", kSkyVertex, kSkyFragment);
    glGenVertexArrays(1, &emptyVao_);
    noise_ = makeNoiseTexture(7);
}

// GlProgram is only declared in the header, so the destructor has to be defined here, where
// unique_ptr can see the whole type.
SkyRenderer::~SkyRenderer() {
    glDeleteTextures(1, &noise_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void SkyRenderer::draw(const glm::mat4& inverseViewProjection, const glm::vec3& eye, float seconds) {
    program_->use();
    glUniformMatrix4fv(program_->uniform("inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    glUniform3fv(program_->uniform("cameraPosition"), 1, glm::value_ptr(eye));
    glUniform3fv(program_->uniform("zenith"), 1, glm::value_ptr(sky::kZenith));
    glUniform3fv(program_->uniform("horizon"), 1, glm::value_ptr(sky::kHorizon));
    glUniform3fv(program_->uniform("sunHaze"), 1, glm::value_ptr(sky::kSunHaze));
    const glm::vec3 sun = sky::toSun();
    glUniform3fv(program_->uniform("toSun"), 1, glm::value_ptr(sun));
    const glm::vec2 drift = kWind * seconds;
    glUniform2fv(program_->uniform("wind"), 1, glm::value_ptr(drift));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, noise_);
    // Back to unit 0, so that later texture binds do not replace the noise on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program_->uniform("noise"), 1);
    // A core context refuses to draw without a vertex array bound, even when no attribute is read.
    glBindVertexArray(emptyVao_);
    glDepthMask(GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    // The sky's depth of 1 equals the cleared depth, so GL_LESS would reject it everywhere. The
    // depth mask, depth function and culling stay as set here after the call; a later depth clear
    // or write needs the mask turned on again.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace talon
