#pragma once

#include "platform/core/Math.h"

#include <cstdint>

namespace talon {

/// Seeded random numbers with the engine's conventions: integer draws from [min, max), float
/// draws in [min, max]. One generator for the run, seeded by the scenario.
namespace Random {
void seed(std::uint32_t seed);
/// A whole number in [min, max); min when max <= min.
int range(int min, int max);
/// A number in [min, max], both ends included.
float range(float min, float max);
/// A number in [0, 1].
float value();
Vec3 insideUnitSphere();
Vec2 insideUnitCircle();
}  // namespace Random

}  // namespace talon
