#pragma once

#include "platform/core/Math.h"

namespace talon {

/// A half-line in world space (metres).
struct Ray {
    Vec3 origin{0};
    /// Unit length.
    Vec3 direction = axis::forward;
    /// The point `distance` metres along the ray.
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace talon
