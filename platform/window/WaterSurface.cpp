/*
 * Draws water as one flat quad whose ripples exist only in the fragment shader's normal. begin()
 * binds the program, the noise texture and the frame's uniforms once; draw() then adds only a
 * plane's matrix and colour, so it must follow begin() with none of those bindings changed in
 * between. Blending, depth and culling are left as the caller set them.
 */
#include "platform/window/WaterSurface.h"

#include "platform/window/GlProgram.h"
#include "platform/window/NoiseTexture.h"
#include "platform/window/ShadowMap.h"
#include "platform/window/SkyLight.h"

#include <GL/glext.h>
#include <glm/gtc/type_ptr.hpp>

#include <string>

namespace talon {
namespace {

// There is no vertex buffer: gl_VertexID picks the corner, 0 to 3 giving (-0.5, -0.5), (0.5,
// -0.5), (-0.5, 0.5) and (0.5, 0.5). `local` doubles these to -1..1, so its length is 1 on the
// inscribed ellipse that shapes the shore.
const char* kWaterVertex = R"(
uniform mat4 viewProjection;
uniform mat4 model;
out vec3 worldPosition;
out vec3 shadowCoord;
out vec2 local;
out vec4 fog;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) == 0 ? -0.5 : 0.5, gl_VertexID < 2 ? -0.5 : 0.5);
    vec4 world = model * vec4(corner.x, 0.0, corner.y, 1.0);
    worldPosition = world.xyz;
    shadowCoord = shadowCoordAt(world.xyz, vec3(0.0, 1.0, 0.0));
    local = corner * 2.0;
    fog = fogAt(world.xyz);
    gl_Position = viewProjection * world;
}
)";

// ripple() takes differences of the noise one step of 1/256 apart as the slope. Noise also shifts
// the shore by up to 0.08 either way. Seen straight from above, fresnel is near 0.03 and mix(0.82,
// 1.0, fresnel) near 0.825, so the ground shows through; at grazing angles both approach 1.
const char* kWaterFragment = R"(
in vec3 worldPosition;
in vec3 shadowCoord;
in vec2 local;
in vec4 fog;
uniform vec3 cameraPosition;
uniform sampler2D noise;
uniform float seconds;
uniform vec3 deepColor;
uniform vec3 zenith;
uniform vec3 horizon;
out vec4 fragment;

// The slope of the ripples: two layers of noise drifting across each other.
vec2 ripple(vec2 p) {
    vec2 a = p / (256.0 * 1.6) + vec2(seconds * 0.0011, seconds * 0.0007);
    vec2 b = p / (256.0 * 0.7) - vec2(seconds * 0.0009, -seconds * 0.0015);
    float e = 1.0 / 256.0;
    float ha = texture(noise, a).r, hb = texture(noise, b).r;
    vec2 ga = vec2(texture(noise, a + vec2(e, 0.0)).r - ha, texture(noise, a + vec2(0.0, e)).r - ha);
    vec2 gb = vec2(texture(noise, b + vec2(e, 0.0)).r - hb, texture(noise, b + vec2(0.0, e)).r - hb);
    return ga * 0.5 + gb * 0.3;
}

void main() {
    // The shore: the plane's inscribed ellipse, with a wandering edge.
    float shore = length(local) + (texture(noise, local * 0.02 + 0.5).r - 0.5) * 0.16;
    if (shore > 0.97) discard;
    vec2 slope = ripple(worldPosition.xz);
    vec3 n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 view = normalize(worldPosition - cameraPosition);
    vec3 r = reflect(view, n);
    float up = max(r.y, 0.0);
    vec3 skyColor = mix(horizon, zenith, sqrt(up));
    float fresnel = 0.03 + 0.97 * pow(1.0 - max(dot(-view, n), 0.0), 5.0);
    float sunlit = sunVisibility(shadowCoord);
    vec3 glint = sunColor * 3.0 * pow(max(dot(r, toSun), 0.0), 180.0) * sunlit;
    vec3 body = deepColor * (skyAmbient + sunColor * max(toSun.y, 0.0) * (0.5 + 0.5 * sunlit)) * 0.8;
    vec3 c = mix(body, skyColor, fresnel) + glint;
    float alpha = mix(0.82, 1.0, fresnel) * smoothstep(0.97, 0.93, shore);
    fragment = vec4(withFog(c, fog), alpha);
}
)";

}  // namespace

WaterSurface::WaterSurface() {
    const std::string vertex = std::string("#version 330 core\n") + sky::kFogGlsl + kWaterVertex;
    const std::string fragment = std::string("#version 330 core\n") + sky::kLightGlsl + kWaterFragment;
    program_ = std::make_unique<GlProgram>("water", vertex.c_str(), fragment.c_str());
    // A core profile needs a vertex array bound to draw, even when the shader reads no attributes.
    glGenVertexArrays(1, &emptyVao_);
    noise_ = makeNoiseTexture(11);
}

WaterSurface::~WaterSurface() {
    glDeleteTextures(1, &noise_);
    glDeleteVertexArrays(1, &emptyVao_);
}

void WaterSurface::begin(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows, float seconds) {
    program_->use();
    glUniformMatrix4fv(program_->uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(program_->uniform("seconds"), seconds);
    glUniform3fv(program_->uniform("zenith"), 1, glm::value_ptr(sky::kZenith));
    glUniform3fv(program_->uniform("horizon"), 1, glm::value_ptr(sky::kHorizon));
    sky::useLight(*program_, eye, shadows, 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, noise_);
    // Back to unit 0, so that later code binding a texture without choosing a unit does not
    // replace the noise on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(program_->uniform("noise"), 1);
    glBindVertexArray(emptyVao_);
}

void WaterSurface::draw(const glm::mat4& model, const glm::vec3& color) {
    glUniformMatrix4fv(program_->uniform("model"), 1, GL_FALSE, glm::value_ptr(model));
    glUniform3fv(program_->uniform("deepColor"), 1, glm::value_ptr(color));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace talon
