#pragma once

#include "platform/core/Ref.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>

namespace talon {

class Engine;
class Landscape;
class SceneObject;
class ShadowMap;
class TerrainRenderer;
class WaterSurface;

/// The level's Landscape, drawn: the terrain in place of the ground's box and the water in place
/// of its planes. Reads the Landscape component of the loaded scenes each frame and builds the
/// terrain again when the ground moves or another level comes; without a Landscape it draws
/// nothing and replaces nothing. Needs a current OpenGL 3.3 core context.
class LandscapeRenderer {
public:
    LandscapeRenderer();
    ~LandscapeRenderer();
    LandscapeRenderer(const LandscapeRenderer&) = delete;
    LandscapeRenderer& operator=(const LandscapeRenderer&) = delete;

    /// Finds the scenes' Landscape (kept while it lives) and readies its terrain.
    void update(const Engine& engine);
    /// Whether `object`'s renderers are drawn by the landscape instead of as shapes.
    bool replaces(const SceneObject& object) const;
    /// Height of the walkable ground (metres), 0 without a landscape.
    float groundY() const;

    void drawLand(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows);
    /// Blended: after the opaque shapes and the sky. One draw call per water plane shown.
    int drawWater(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows, float seconds);

private:
    Ref<Landscape> landscape_;
    glm::mat4 builtFor_{0.0f};
    std::unique_ptr<TerrainRenderer> terrain_;
    std::unique_ptr<WaterSurface> water_;
};

}  // namespace talon
