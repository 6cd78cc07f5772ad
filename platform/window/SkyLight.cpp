#include "platform/window/SkyLight.h"

#include "platform/window/GlProgram.h"
#include "platform/window/ShadowMap.h"

#include <GL/glext.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace talon::sky {

glm::vec3 toSun() { return -glm::normalize(kSunDirection); }

const char* const kLightGlsl = R"(
uniform vec3 cameraPosition;
uniform vec3 toSun;
uniform vec3 sunColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform vec3 fogColor;
uniform vec3 sunHaze;
uniform float fogDensity;
uniform sampler2DShadow shadowMap;
uniform mat4 lightViewProjection;
uniform float shadowTexel;

// 1 in sunlight, 0 in full shadow; four filtered taps soften the edge. Outside the map, lit.
float sunVisibility(vec3 p, vec3 n) {
    vec4 l = lightViewProjection * vec4(p + n * 0.04, 1.0);
    vec3 s = l.xyz * 0.5 + 0.5;
    vec2 border = min(s.xy, 1.0 - s.xy);
    float inside = smoothstep(0.0, 0.08, min(border.x, border.y));
    if (inside <= 0.0 || s.z >= 1.0) return 1.0;
    float t = shadowTexel;
    float v = texture(shadowMap, vec3(s.xy + vec2(-0.6, -0.6) * t, s.z))
            + texture(shadowMap, vec3(s.xy + vec2(0.6, -0.6) * t, s.z))
            + texture(shadowMap, vec3(s.xy + vec2(-0.6, 0.6) * t, s.z))
            + texture(shadowMap, vec3(s.xy + vec2(0.6, 0.6) * t, s.z));
    return mix(1.0, v * 0.25, inside);
}

vec3 lit(vec3 albedo, vec3 n, vec3 p) {
    float facing = dot(n, toSun);
    float sun = facing > 0.0 ? facing * sunVisibility(p, n) : 0.0;
    vec3 ambient = mix(groundAmbient, skyAmbient, 0.5 + 0.5 * n.y);
    return albedo * (ambient + sunColor * sun);
}

vec3 fogColorTowards(vec3 direction) {
    float towardSun = max(dot(normalize(direction), toSun), 0.0);
    return mix(fogColor, sunHaze, pow(towardSun, 6.0) * 0.6);
}

vec3 fogged(vec3 c, vec3 p) {
    vec3 view = p - cameraPosition;
    float d = length(view) * fogDensity;
    return mix(c, fogColorTowards(view), 1.0 - exp(-d * d));
}
)";

void useLight(const GlProgram& program, const glm::vec3& eye, const ShadowMap& shadows, int shadowUnit) {
    glUniform3fv(program.uniform("cameraPosition"), 1, glm::value_ptr(eye));
    const glm::vec3 sun = toSun();
    glUniform3fv(program.uniform("toSun"), 1, glm::value_ptr(sun));
    glUniform3fv(program.uniform("sunColor"), 1, glm::value_ptr(kSunColor));
    glUniform3fv(program.uniform("skyAmbient"), 1, glm::value_ptr(kSkyAmbient));
    glUniform3fv(program.uniform("groundAmbient"), 1, glm::value_ptr(kGroundAmbient));
    glUniform3fv(program.uniform("fogColor"), 1, glm::value_ptr(kHorizon));
    glUniform3fv(program.uniform("sunHaze"), 1, glm::value_ptr(kSunHaze));
    glUniform1f(program.uniform("fogDensity"), kFogDensity);
    shadows.bindForReading(program, shadowUnit);
}

}  // namespace talon::sky
