#pragma once

#include <glm/vec3.hpp>

namespace talon {

/// World-wide physics settings.
struct PhysicsSettings {
    /// Acceleration of gravity (metres per second squared).
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Whether ray casts hit triggers when the call does not say.
    bool queriesHitTriggers = false;
    /// Layer 0..31 that ray casts skip unless their mask names it explicitly; -1 for none.
    int ignoreRaycastLayer = 2;
};

}  // namespace talon
