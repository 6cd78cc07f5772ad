#pragma once

#include <cmath>

namespace talon {

/// The air of the level: fog that thickens with distance as 1 - exp(-(d * kDensity)^2). The
/// window draws it; whatever judges how far a player can see reads the same numbers.
namespace fog {

inline constexpr float kDensity = 0.0017f;  ///< per metre, squared exponential

/// Share of a thing's colour the fog hides at `metres` from the eye.
inline float amount(float metres) {
    const float d = metres * kDensity;
    return 1.0f - std::exp(-d * d);
}

/// Metres at which the fog hides `share` (0..1) of a thing's colour.
inline float reach(float share) { return std::sqrt(-std::log(1.0f - share)) / kDensity; }

}  // namespace fog

}  // namespace talon
