/*
 * Turns the angle between two directions into one frame's sideways drag, eased by elapsed time and
 * rounded to steps.
 */
#include "platform/render/OrbitFollow.h"

#include <algorithm>
#include <cmath>

namespace talon::OrbitFollow {

std::optional<float> bearing(Vec3 direction) {
    if (direction.x * direction.x + direction.z * direction.z < 0.04f) return std::nullopt;
    return glm::degrees(std::atan2(direction.x, direction.z));
}

float dragFor(float degrees) { return std::round(std::clamp(degrees / kDegreesPerDrag, -1.0f, 1.0f) / kDragStep) * kDragStep; }

std::optional<float> drag(Vec3 heading, Vec3 looking, float seconds) {
    const std::optional<float> to = bearing(heading);
    const std::optional<float> from = bearing(looking);
    if (!to || !from) return std::nullopt;
    // The remainder picks the short way round: from 170 to -170 degrees gives 20, not -340.
    return dragFor(std::remainder(*to - *from, 360.0f) * (1.0f - std::exp(-kRate * seconds)));
}

}  // namespace talon::OrbitFollow
