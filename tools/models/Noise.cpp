/*
 * Hashes whole grid points to values in 0..1, blends the four around a point, and layers that
 * blend at doubling scales.
 */
#include "tools/models/Noise.h"

#include <cmath>

namespace talon::models {
namespace {

// Unsigned arithmetic wraps, so negative coordinates and large seeds hash without undefined
// overflow.
float lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float noise(float x, float y, std::uint32_t seed) {
    // Rounding down, not towards zero, keeps the fraction positive: x = -0.25 lies in cell -1 at
    // 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed), c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fractal(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0, weight = 0, scale = 1, strength = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += noise(x * scale, y * scale, seed + static_cast<std::uint32_t>(o)) * strength;
        weight += strength;
        scale *= 2;
        strength *= 0.5f;
    }
    // Dividing by the summed strengths, 1.75 for three octaves, keeps the result in 0..1;
    // `octaves` must be at least 1.
    return sum / weight;
}

}  // namespace talon::models
