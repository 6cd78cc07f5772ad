// Directions on the ground plane, as the bot steers by them: the turn axis turns the bird about
// the vertical, so only the ground plane counts.
#pragma once

#include "platform/core/Math.h"

namespace talon {

/// `v` on the ground plane (its height dropped).
inline Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

/// Signed angle in degrees from the heading `forward` to the direction of `to` on the ground
/// plane; positive turns towards +x, as a positive turn axis does; 0 for `to` straight up or down.
float headingError(Vec3 forward, Vec3 to);

}  // namespace talon
