#pragma once

#include "platform/core/Ref.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <memory>

namespace talon {

class Engine;
class Landscape;
class SceneObject;
class ShadowMap;
class TerrainRenderer;
class VegetationRenderer;
class WaterSurface;

/// The level's Landscape, drawn: the terrain in place of the ground's box, the water in place of
/// its planes, and grass, flowers, bushes, stones and trees scattered over the land
/// (DecorationLayout) away from the kept-clear places, the water and the level's own hills and
/// rocks. Reads the Landscape component of the loaded scenes each frame and builds it all again
/// when the ground moves or another level comes; without a Landscape it draws nothing and
/// replaces nothing. Needs a current OpenGL 3.3 core context.
class LandscapeRenderer {
public:
    LandscapeRenderer();
    ~LandscapeRenderer();
    LandscapeRenderer(const LandscapeRenderer&) = delete;
    LandscapeRenderer& operator=(const LandscapeRenderer&) = delete;

    /// Where the decorations' models are read from (the content's models/ folder); until it is
    /// set, the land has none.
    void setModelFolder(const std::filesystem::path& folder);
    /// Finds the scenes' Landscape (kept while it lives), readies its terrain and chooses the
    /// decorations in view of a camera at `eye` looking along `forward`.
    void update(const Engine& engine, const glm::vec3& eye, const glm::vec3& forward);
    /// Whether `object`'s renderers are drawn by the landscape instead of as shapes.
    bool replaces(const SceneObject& object) const;
    /// Height of the walkable ground (metres), 0 without a landscape.
    float groundY() const;

    /// With the shadow map's caster program in use: the decorations that cast. Returns the draw
    /// calls.
    int castShadows(const glm::vec3& focus, float reach);
    /// The terrain and its decorations; returns the draw calls.
    int drawLand(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows, float seconds);
    /// Blended: after the opaque shapes and the sky. One draw call per water plane shown.
    int drawWater(const glm::mat4& viewProjection, const glm::vec3& eye, const ShadowMap& shadows, float seconds);

private:
    void build(const SceneObject& box);

    std::filesystem::path modelFolder_;
    Ref<Landscape> landscape_;
    glm::mat4 builtFor_{0.0f};
    std::unique_ptr<TerrainRenderer> terrain_;
    std::unique_ptr<VegetationRenderer> vegetation_;
    std::unique_ptr<WaterSurface> water_;
};

}  // namespace talon
