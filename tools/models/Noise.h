#pragma once

#include <cstdint>

namespace talon::models {

/// Smooth value noise in 0..1 over the plane, one feature per unit, the same for the same seed.
float noise(float x, float y, std::uint32_t seed);
/// Noise summed over `octaves`, each twice as fine and half as strong; 0..1.
float fractal(float x, float y, std::uint32_t seed, int octaves);

}  // namespace talon::models
