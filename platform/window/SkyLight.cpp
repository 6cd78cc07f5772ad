/*
 * Supplies the light and fog that lit programs share: two pieces of GLSL to put in front of a
 * shader's own source, and the call that fills in their uniforms. The vertex stage works out fog
 * and shadow coordinates, and the fragment stage turns them into a lit, fogged colour. useLight
 * writes into whichever program is current, so it has to come after that program's use().
 */
#include "platform/window/SkyLight.h"

#include "platform/window/GlProgram.h"
#include "platform/window/ShadowMap.h"

#include <GL/glext.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace talon::sky {

// kSunDirection is about 0.98 long, and the shaders read a dot product with this vector as a
// cosine, so it has to be normalised.
glm::vec3 toSun() { return -glm::normalize(kSunDirection); }

// Where distance times fogDensity is 1, the fog's share is 1 - exp(-1), about 0.63. The 1e-4 keeps
// the division finite for a point at the camera. `toSun` is declared here and in kLightGlsl; both
// stages link into one program and share that uniform, so the types must agree.
const char* const kFogGlsl = R"(
uniform vec3 cameraPosition;
uniform vec3 toSun;
uniform vec3 fogColor;
uniform vec3 sunHaze;
uniform float fogDensity;

// rgb: the fog's colour looking at p (warmer towards the sun), a: how much of it.
vec4 fogAt(vec3 p) {
    vec3 view = p - cameraPosition;
    float d = length(view) * fogDensity;
    float towardSun = max(dot(view / max(length(view), 1e-4), toSun), 0.0);
    // The sixth power by products: a software rasteriser's pow is a logarithm and an exponential.
    float t2 = towardSun * towardSun;
    return vec4(mix(fogColor, sunHaze, t2 * t2 * t2 * 0.6), 1.0 - exp(-d * d));
}

uniform mat4 lightViewProjection;

// Where p lies in the shadow map (xy) and how deep (z), nudged off its surface along the unit
// normal n. The sun's projection is orthographic, so this is affine in p and the vertices can
// carry it: the pixels are spared a matrix product each.
vec3 shadowCoordAt(vec3 p, vec3 n) { return (lightViewProjection * vec4(p + n * 0.04, 1.0)).xyz * 0.5 + 0.5; }
)";

// A fully shadowed point at s.x = 0.04 is halfway across the 0.08 border, so `inside` is 0.5 and
// it still gets half the sun.
const char* const kLightGlsl = R"(
uniform vec3 toSun;
uniform vec3 sunColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
uniform sampler2DShadow shadowMap;

// 1 in sunlight, 0 in full shadow, at shadow map coordinates s (shadowCoordAt); the filtered
// comparison softens the edge over a texel, and the map's border fades out. Outside the map, lit.
float sunVisibility(vec3 s) {
    vec2 border = min(s.xy, 1.0 - s.xy);
    float inside = smoothstep(0.0, 0.08, min(border.x, border.y));
    if (inside <= 0.0 || s.z >= 1.0) return 1.0;
    return mix(1.0, texture(shadowMap, s), inside);
}

// Lit with `sunVisible` of the sun's light reaching the point (1 where no shadow can fall).
vec3 litBy(vec3 albedo, vec3 n, float sunVisible) {
    float sun = max(dot(n, toSun), 0.0) * sunVisible;
    vec3 ambient = mix(groundAmbient, skyAmbient, 0.5 + 0.5 * n.y);
    return albedo * (ambient + sunColor * sun);
}

vec3 lit(vec3 albedo, vec3 n, vec3 shadowCoord) { return litBy(albedo, n, sunVisibility(shadowCoord)); }

vec3 withFog(vec3 c, vec4 fog) { return mix(c, fog.rgb, fog.a); }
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
