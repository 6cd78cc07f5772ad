/*
 * Gives the land's height at any point as a pure function of position and seed, so equal inputs
 * give equal heights and nothing is stored per point. height leaves a flat rectangle in the middle
 * and adds hills and mountains by distance from it, shaped by octaves of lattice noise.
 */
#include "platform/window/TerrainShape.h"

#include "platform/window/UnitHash.h"

#include <algorithm>
#include <cmath>

namespace talon {
namespace {

float smooth(float t) { return t * t * (3 - 2 * t); }

float smoothstep(float a, float b, float x) { return smooth(std::clamp((x - a) / (b - a), 0.0f, 1.0f)); }

}  // namespace

TerrainShape::TerrainShape(std::uint32_t seed, float centreX, float centreZ, float halfX, float halfZ, float groundY)
    : seed_(seed),
      centreX_(centreX),
      centreZ_(centreZ),
      halfX_(halfX),
      halfZ_(halfZ),
      groundY_(groundY) {}

float TerrainShape::noise(float x, float z) const {
    // floor, not a plain cast, which rounds towards zero: -0.5 belongs to cell -1.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = smooth(x - fx), tz = smooth(z - fz);
    const auto corner = [&](int i, int j) { return unitHash(seed_, i, j) * 2 - 1; };
    const float a = corner(ix, iz), b = corner(ix + 1, iz), c = corner(ix, iz + 1), d = corner(ix + 1, iz + 1);
    // Blends along x on both edges of the cell, then along z between them.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

float TerrainShape::fractal(float x, float z, int octaves) const {
    float sum = 0, amplitude = 0.5f, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
        // The shift by i keeps the octaves' lattices from lining up at the origin.
        sum += amplitude * noise(x * frequency + static_cast<float>(i) * 17.3f, z * frequency - static_cast<float>(i) * 9.1f);
        amplitude *= 0.5f;
        frequency *= 2.03f;
    }
    return sum;
}

// Zero inside the rectangle; 3 m past it in x and 4 m in z gives 5.
float TerrainShape::outside(float x, float z) const {
    const float dx = std::max(std::abs(x - centreX_) - halfX_, 0.0f);
    const float dz = std::max(std::abs(z - centreZ_) - halfZ_, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

float TerrainShape::height(float x, float z) const {
    const float d = outside(x, z);
    if (d <= 0) return groundY_;
    // Foothills start gently at the edge; mountains (ridged noise, sharp crests) stand farther out.
    const float foothills = smoothstep(0, 90, d) * std::max(14 + 16 * fractal(x / 160, z / 160, 3), 0.0f);
    // Highest where the noise crosses zero, and the fold there makes the crest.
    const float ridged = 1 - std::abs(fractal(x / 420, z / 420, 4));
    // Zero up to 60 m out, so the land meets the flat ground without a step.
    const float mountains = std::pow(smoothstep(60, 650, d), 1.4f) * (30 + 150 * ridged * ridged);
    return groundY_ + foothills + mountains;
}

}  // namespace talon
