#pragma once

#include "platform/window/TerrainShape.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace talon {

/// What the landscape scatters, one model each (content/models/NAME.glb, named by
/// `decorationModel`).
enum class DecorationKind { GrassTuft, Flowers, Bush, Stone, Tree, Pine };
inline constexpr std::size_t kDecorationKinds = 6;

/// The model file's name of a kind: "GrassTuft", "Flowers", "Bush", "Stone", "Tree", "Pine".
const char* decorationModel(DecorationKind kind);

/// One placed decoration: the point of the ground it stands on, its turn about the vertical and
/// its size in metres (the model's unit cube scaled to it).
struct Decoration {
    glm::vec3 foot;
    float yaw;  ///< radians
    glm::vec3 size;
};

/// Every decoration of the land, by kind.
struct DecorationLayout {
    std::array<std::vector<Decoration>, kDecorationKinds> kinds;
    const std::vector<Decoration>& of(DecorationKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }
};

/// Where the land's decorations go, seeded: the same inputs give the same layout. A jittered
/// grid per kind over the play area and the foothills around it, thinned by noise so that
/// bushes and trees gather in groves. Nothing taller than grass lies within `clearRadius` of a
/// kept-clear point (trees keep three times that), grass and flowers keep a metre and a half,
/// trees stop where the mountains get steep or high, and every candidate must pass `free`
/// (which the renderer uses for water and for the level's own hills and rocks).
DecorationLayout layDecorations(const TerrainShape& land, std::uint32_t seed, std::span<const glm::vec2> keepClear, float clearRadius,
                                const std::function<bool(DecorationKind, glm::vec3)>& free);

}  // namespace talon
