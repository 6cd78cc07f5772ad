/*
 * Scatters plants and stones over the terrain, one pass of a jittered grid for each row of
 * kScatters. Every grid point draws its position, its chance, its size and its turn from unitHash,
 * keyed by seed, grid indices and a channel, so no random state passes from point to point. A
 * candidate then goes through the tests for chance, kept-clear points and slope, and through the
 * caller's `free`, before it is stored under its kind.
 */
#include "platform/window/DecorationLayout.h"

#include "platform/window/UnitHash.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace talon {
namespace {

// How each kind is scattered.
struct Scatter {
    DecorationKind kind;
    float cell;  ///< metres between grid points
    float chance;  ///< of a grid point bearing one, before the grove noise
    float grove;  ///< 0: even everywhere; towards 1: only where the grove noise is high
    float beyond;  ///< metres past the play area's edge it still grows
    glm::vec2 width, height;  ///< metres, smallest and largest
};

constexpr Scatter kScatters[] = {
    {DecorationKind::GrassTuft, 2.4f, 0.9f, 0.0f, 120, {0.6f, 1.1f}, {0.4f, 0.8f}},
    {DecorationKind::Flowers, 7.0f, 0.35f, 0.3f, 60, {0.5f, 0.8f}, {0.35f, 0.55f}},
    {DecorationKind::Bush, 13.0f, 0.45f, 0.55f, 260, {1.4f, 2.6f}, {0.9f, 1.6f}},
    {DecorationKind::Stone, 17.0f, 0.3f, 0.2f, 300, {0.6f, 1.8f}, {0.4f, 1.1f}},
    {DecorationKind::Tree, 19.0f, 0.55f, 0.6f, 320, {5.0f, 8.0f}, {6.5f, 10.0f}},
    {DecorationKind::Pine, 17.0f, 0.5f, 0.6f, 420, {3.2f, 4.6f}, {8.0f, 13.0f}},
};

float nearestClear(std::span<const glm::vec2> keepClear, glm::vec2 p) {
    // With no kept-clear points this large value is returned, and the distance test turns nothing
    // away.
    float best = 1e30f;
    for (const glm::vec2& k : keepClear) best = std::min(best, glm::distance(k, p));
    return best;
}

float slopeAt(const TerrainShape& land, float x, float z) {
    const float e = 2;
    const float dx = (land.height(x + e, z) - land.height(x - e, z)) / (2 * e);
    const float dz = (land.height(x, z + e) - land.height(x, z - e)) / (2 * e);
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

const char* decorationModel(DecorationKind kind) {
    switch (kind) {
        case DecorationKind::GrassTuft: return "GrassTuft";
        case DecorationKind::Flowers: return "Flowers";
        case DecorationKind::Bush: return "Bush";
        case DecorationKind::Stone: return "Stone";
        case DecorationKind::Tree: return "Tree";
        case DecorationKind::Pine: return "Pine";
    }
    // Reached only by a value outside the enum.
    return "GrassTuft";
}

DecorationLayout layDecorations(const TerrainShape& land, std::uint32_t seed, std::span<const glm::vec2> keepClear, float clearRadius,
                                const std::function<bool(DecorationKind, glm::vec3)>& free) {
    DecorationLayout layout;
    for (const Scatter& s : kScatters) {
        const int kind = static_cast<int>(s.kind);
        const bool tall = s.kind == DecorationKind::Tree || s.kind == DecorationKind::Pine;
        const bool low = s.kind == DecorationKind::GrassTuft || s.kind == DecorationKind::Flowers;
        // With a clearRadius of 10, trees and pines keep 30 m away, bushes and stones 10 m.
        const float keep = low ? 1.5f : tall ? 3 * clearRadius : clearRadius;
        const float x0 = land.centreX() - land.halfX() - s.beyond, x1 = land.centreX() + land.halfX() + s.beyond;
        const float z0 = land.centreZ() - land.halfZ() - s.beyond, z1 = land.centreZ() + land.halfZ() + s.beyond;
        const int nx = static_cast<int>((x1 - x0) / s.cell), nz = static_cast<int>((z1 - z0) / s.cell);
        auto& out = layout.kinds[static_cast<std::size_t>(kind)];
        for (int j = 0; j < nz; ++j)
            for (int i = 0; i < nx; ++i) {
                // Each kind owns eight hash channels from kind * 8, of which 0 to 5 are used: Tree
                // has 32 to 37, Pine 40 to 45. A ninth draw would share a channel with the next
                // kind and tie the two together.
                const float x = x0 + (static_cast<float>(i) + unitHash(seed, i, j, kind * 8)) * s.cell;
                const float z = z0 + (static_cast<float>(j) + unitHash(seed, i, j, kind * 8 + 1)) * s.cell;
                const float outside = land.outside(x, z);
                if (outside > s.beyond) continue;
                // Groves: the land's noise, broad, thresholded harder the more the kind gathers;
                // past the edge, woods grow thicker.
                const float groveNoise = 0.5f + 0.5f * land.noise(x / 90 + static_cast<float>(kind) * 3.1f, z / 90);
                const float edgeBonus = tall || s.kind == DecorationKind::Bush ? std::clamp(outside / 120, 0.0f, 0.35f) : 0;
                // For a Tree the grove threshold is 0.6 * 0.6 = 0.36. Noise of 0.68 gives 0.32 /
                // 0.64 = 0.5 and a chance of 0.275; 30 m past the edge the bonus of 0.25 raises
                // that to about 0.41.
                const float chance = s.chance * std::clamp((groveNoise - s.grove * 0.6f) / (1 - s.grove * 0.6f) + edgeBonus, 0.0f, 1.0f);
                if (unitHash(seed, i, j, kind * 8 + 2) >= chance) continue;
                if (nearestClear(keepClear, {x, z}) < keep) continue;
                const float height = land.height(x, z);
                if (tall && (slopeAt(land, x, z) > 0.55f || height - land.groundY() > 110)) continue;
                if (!low && slopeAt(land, x, z) > 0.9f) continue;
                const glm::vec3 foot(x, height, z);
                // Asked last, so the caller's test runs only for candidates that passed all the
                // others.
                if (!free(s.kind, foot)) continue;
                const float w = s.width.x + (s.width.y - s.width.x) * unitHash(seed, i, j, kind * 8 + 3);
                const float h = s.height.x + (s.height.y - s.height.x) * unitHash(seed, i, j, kind * 8 + 4);
                // The width serves for both x and z, so the footprint is square.
                out.push_back({foot, glm::two_pi<float>() * unitHash(seed, i, j, kind * 8 + 5), {w, h, w}});
            }
    }
    return layout;
}

}  // namespace talon
