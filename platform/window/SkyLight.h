#pragma once

#include "platform/render/Fog.h"

#include <glm/vec3.hpp>

namespace talon {

class GlProgram;
class ShadowMap;

/// The light and air of the level, shared by everything the world draws: one sun, ambient light
/// from the sky above and the ground below, and fog of the horizon's colour that warms towards
/// the sun, so far shapes melt into the sky behind them.
namespace sky {

inline constexpr glm::vec3 kSunDirection{-0.35f, -0.8f, 0.45f};  ///< the way sunlight travels
inline constexpr glm::vec3 kSunColor{0.82f, 0.77f, 0.66f};
inline constexpr glm::vec3 kSkyAmbient{0.47f, 0.53f, 0.62f};  ///< light on faces turned up
inline constexpr glm::vec3 kGroundAmbient{0.30f, 0.28f, 0.22f};  ///< light bounced onto faces turned down
inline constexpr glm::vec3 kZenith{0.24f, 0.45f, 0.78f};
inline constexpr glm::vec3 kHorizon{0.70f, 0.81f, 0.92f};
inline constexpr glm::vec3 kSunHaze{0.95f, 0.88f, 0.74f};  ///< horizon and fog looking into the sun
inline constexpr float kFogDensity = fog::kDensity;  ///< per metre, squared exponential (platform/render/Fog.h)

/// The unit vector towards the sun.
glm::vec3 toSun();

/// GLSL after the `#version` line of a lit program's vertex shader: `vec4 fogAt(vec3
/// worldPosition)`, the fog's colour and amount there, and `vec3 shadowCoordAt(vec3
/// worldPosition, vec3 unitNormal)`, where the point lies in the sun's shadow map, both handed
/// to the fragment shader. Both are smooth over a triangle, so the vertices carry them and the
/// pixels only use them.
extern const char* const kFogGlsl;
/// GLSL after the `#version` line of a lit program's fragment shader: `vec3 lit(vec3 albedo,
/// vec3 normal, vec3 shadowCoord)` (sun with its shadow, sky and ground light), the same
/// `vec3 litBy(vec3 albedo, vec3 normal, float sunVisible)` for a known share of sunlight,
/// `float sunVisibility(vec3 shadowCoord)` and `vec3 withFog(vec3 colour, vec4 fog)`. Both
/// read the uniforms that `useLight` sets.
extern const char* const kLightGlsl;

/// Sets the light's and fog's uniforms of a program using `kLightGlsl` and `kFogGlsl` (which
/// must be in use) and binds the shadow map's depth to texture unit `shadowUnit`.
void useLight(const GlProgram& program, const glm::vec3& eye, const ShadowMap& shadows, int shadowUnit);

}  // namespace sky
}  // namespace talon
